# Notes, calculator, help window, and the help pages built into the program.
target_sources(kontorix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/notizdialog.cpp ${CMAKE_CURRENT_LIST_DIR}/notizdialog.h
  ${CMAKE_CURRENT_LIST_DIR}/notizenfenster.cpp ${CMAKE_CURRENT_LIST_DIR}/notizenfenster.h
  ${CMAKE_CURRENT_LIST_DIR}/rechnerfenster.cpp ${CMAKE_CURRENT_LIST_DIR}/rechnerfenster.h
  ${CMAKE_CURRENT_LIST_DIR}/hilfefenster.cpp ${CMAKE_CURRENT_LIST_DIR}/hilfefenster.h
  ${CMAKE_CURRENT_LIST_DIR}/werkzeuge.cpp ${CMAKE_CURRENT_LIST_DIR}/werkzeuge.h
)
# The help pages go into the program as the resource "kontorix_hilfe" under :/hilfe/. A .qrc
# written here keeps the list of pages in one place: the folder.
file(GLOB _kontorix_hilfe CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/share/hilfe/*.html ${PROJECT_SOURCE_DIR}/share/hilfe/*.css ${PROJECT_SOURCE_DIR}/share/hilfe/inhalt.txt)
set(_qrc "<RCC>\n  <qresource prefix=\"/hilfe\">\n")
foreach(_datei IN LISTS _kontorix_hilfe)
  get_filename_component(_name ${_datei} NAME)
  string(APPEND _qrc "    <file alias=\"${_name}\">${_datei}</file>\n")
endforeach()
string(APPEND _qrc "  </qresource>\n</RCC>\n")
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/kontorix_hilfe.qrc CONTENT "${_qrc}")
qt_add_resources(_kontorix_hilfe_quelle ${CMAKE_CURRENT_BINARY_DIR}/kontorix_hilfe.qrc)
target_sources(kontorix_gui PRIVATE ${_kontorix_hilfe_quelle})
