kontorix_add_test(NAME core_shell_test
  SOURCES shell_design_test.cpp shell_dateimenue_test.cpp shell_optionen_test.cpp
  LIBS kontorix_testhilfen)

# The calculator's rules and the notes of the installation.
kontorix_add_test(NAME core_rechner_notizen_test
  SOURCES rechner_test.cpp notizen_test.cpp
  LIBS kontorix_testhilfen)
