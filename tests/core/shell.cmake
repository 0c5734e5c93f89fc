kontorix_add_test(NAME core_shell_test
  SOURCES shell_design_test.cpp shell_dateimenue_test.cpp shell_optionen_test.cpp
  LIBS kontorix_testhilfen)
