# Tests of the evaluation engine and tables, the scheduled and recurring bookings and the closing.
add_library(kontorix_auswertung_daten STATIC auswertung_daten.cpp)
target_link_libraries(kontorix_auswertung_daten PUBLIC kontorix_core)
kontorix_warnings(kontorix_auswertung_daten)

# The grouped booking lists write the texts of a long list on several threads.
kontorix_add_test(NAME core_auswertung_engine_test SOURCES auswertung_engine_test.cpp LIBS kontorix_auswertung_daten
                  STARTS_THREADS)
kontorix_add_test(NAME core_termin_test SOURCES termin_test.cpp LIBS kontorix_auswertung_daten kontorix_testhilfen)
kontorix_add_test(NAME core_abschluss_test SOURCES abschluss_test.cpp LIBS kontorix_auswertung_daten)
kontorix_add_test(NAME core_gvr_bericht_test SOURCES gvr_bericht_test.cpp LIBS kontorix_auswertung_daten)
kontorix_add_test(NAME core_auswertungsberichte_test SOURCES auswertungsberichte_test.cpp LIBS kontorix_auswertung_daten)
kontorix_add_test(NAME core_berichtsauftrag_test SOURCES berichtsauftrag_test.cpp LIBS kontorix_auswertung_daten)
