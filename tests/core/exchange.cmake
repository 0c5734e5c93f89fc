# Tests of the text export and import and of the converter for files of older versions.

kontorix_add_test(NAME core_export_test SOURCES export_test.cpp LIBS kontorix_testhilfen)
kontorix_add_test(NAME core_import_test SOURCES import_test.cpp LIBS kontorix_testhilfen)
kontorix_add_test(NAME core_konv_test SOURCES konv_test.cpp LIBS kontorix_testhilfen)
kontorix_add_test(NAME core_kontoauszug_test SOURCES kontoauszug_test.cpp LIBS kontorix_testhilfen THREAD_SANITIZER)
target_compile_definitions(core_kontoauszug_test PRIVATE KONTORIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
kontorix_add_test(NAME core_zuordnungsregeln_test SOURCES zuordnungsregeln_test.cpp LIBS kontorix_testhilfen)
target_compile_definitions(core_zuordnungsregeln_test PRIVATE KONTORIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
