# Tests of accounts and categories, cost centres, VAT rates, text blocks, reorganisation and master data.
kontorix_add_test(NAME core_konto_test SOURCES konto_test.cpp LIBS kontorix_testhilfen)
kontorix_add_test(NAME core_stammlisten_test SOURCES stammlisten_test.cpp LIBS kontorix_testhilfen)
kontorix_add_test(NAME core_textbausteine_test SOURCES textbausteine_test.cpp LIBS kontorix_testhilfen)
kontorix_add_test(NAME core_reorganisation_test SOURCES reorganisation_test.cpp LIBS kontorix_testhilfen)
kontorix_add_test(NAME core_stammdaten_test SOURCES stammdaten_test.cpp LIBS kontorix_testhilfen)
kontorix_add_test(NAME core_kontenplan_test SOURCES kontenplan_test.cpp LIBS kontorix_testhilfen)
