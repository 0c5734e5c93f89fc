# Tests of the booking engine, periods, queries, templates and the booking dialog model.

kontorix_add_test(NAME core_betrag_test SOURCES betrag_test.cpp LIBS kontorix_testhilfen)
kontorix_add_test(NAME core_buchg_test SOURCES buchg_test.cpp LIBS kontorix_testhilfen)
kontorix_add_test(NAME core_zeit_test SOURCES zeit_test.cpp LIBS kontorix_testhilfen)
kontorix_add_test(NAME core_abfrage_test SOURCES abfrage_test.cpp LIBS kontorix_testhilfen)
kontorix_add_test(NAME core_vorlagen_test SOURCES vorlagen_test.cpp LIBS kontorix_testhilfen)
kontorix_add_test(NAME core_buchungdialog_test SOURCES buchungdialog_test.cpp LIBS kontorix_testhilfen)
kontorix_add_test(NAME core_filterdaten_test SOURCES filterdaten_test.cpp LIBS kontorix_testhilfen)
