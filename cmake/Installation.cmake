# Where `cmake --install` puts the program and what `cpack -G DEB` packs: the layout of a Linux
# desktop application. The program finds its shipped files in ../share/kontorix beside bin/.
include(GNUInstallDirs)

set(KONTORIX_APP_ID "de.kontorix.Kontorix")
set(_quelle "${CMAKE_CURRENT_SOURCE_DIR}/share")

install(TARGETS kontorix-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(KONTORIX_GUI)
  install(TARGETS kontorix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES
  ${_quelle}/kontorix/ktorahmen.zks
  ${_quelle}/kontorix/haushalt.zkt
  ${_quelle}/kontorix/freiberufler.zkt
  ${_quelle}/kontorix/beispiel.zkx
  DESTINATION ${CMAKE_INSTALL_DATADIR}/kontorix)

install(FILES ${_quelle}/desktop/${KONTORIX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_quelle}/desktop/${KONTORIX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_quelle}/desktop/${KONTORIX_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${_quelle}/desktop/kontorix-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME kontorix.xml)
install(FILES ${_quelle}/man/kontorix.1 ${_quelle}/man/kontorix-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The help pages are built into the program; the same pages are installed to be read in a browser.
install(DIRECTORY ${_quelle}/hilfe/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kontorix/hilfe FILES_MATCHING PATTERN "*.html" PATTERN "*.css")

# cpack -G DEB: the libraries' packages come from dpkg-shlibdeps; what is loaded at run time
# without being linked (Qt's platform plugins, the SVG icon engine that draws every picture of the
# program, translations) is declared by hand. scripts/deb-pruefen.sh installs the package on a
# fresh Debian 12 and runs it there.
set(CPACK_PACKAGE_NAME "kontorix")
set(CPACK_PACKAGE_VENDOR "Kontorix")
set(CPACK_PACKAGE_CONTACT "Kontorix-Entwicklung")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Haushaltsbuchführung mit Konten, Rubriken und Auswertungen")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY "kontorix")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The long description below the summary; cpack indents its lines for the control file.
set(CPACK_PACKAGE_DESCRIPTION "Kontorix führt die Bücher eines Haushalts, eines Vereins oder eines kleinen
Betriebs: Konten, Einnahmen- und Ausgabenrubriken, Buchungen mit Mehrwertsteuer
und Kostenstellen, Termin- und regelmäßige Buchungen, Auswertungen, Druck,
Import und Export. kontorix-cli ist der Begleiter für die Kommandozeile.")
if(KONTORIX_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, shared-mime-info, desktop-file-utils")
endif()
include(CPack)

if(KONTORIX_TESTS)
  add_test(NAME desktop_dateien
    COMMAND ${CMAKE_COMMAND} -DQUELLE=${CMAKE_CURRENT_SOURCE_DIR}/share -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/DesktopPruefen.cmake)
  set_tests_properties(desktop_dateien PROPERTIES LABELS core SKIP_RETURN_CODE 77)
endif()
