# Tests of the page layout engine, column formats and the print settings' header and footer.
kontorix_add_test(NAME core_druck_test SOURCES druck_layout_test.cpp druck_einstellung_test.cpp LIBS kontorix_core)
kontorix_add_test(NAME core_bericht_layout_test SOURCES bericht_layout_test.cpp LIBS kontorix_testhilfen)
