# Tests of the journal's and the template window's rows, orders and printouts.

kontorix_add_test(NAME core_journal_test SOURCES journal_test.cpp LIBS kontorix_testhilfen)
