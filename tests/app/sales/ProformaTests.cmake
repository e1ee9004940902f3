# The pro forma screen's tests: one program from the Proforma* sources of
# this folder (they do not end in _test.cpp, so the folder-wide globs of the
# other sales screens' tests never take them in), with its own main (a
# QApplication, offscreen). Database cases run on SQLite and on the
# throwaway PostgreSQL cluster.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
veltrano_add_gtest(app_proforma_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProformaTestMain.cpp ${CMAKE_CURRENT_LIST_DIR}/ProformaRulesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ProformaScreenTest.cpp
  LIBS veltrano_app_sales_ui veltrano_app_sales veltrano_app_shell veltrano_app_core veltrano_schema
       veltrano_test_support veltrano_data veltrano_db veltrano_common Qt6::Widgets Qt6::Test
  OWN_MAIN)
target_compile_definitions(app_proforma_tests PRIVATE VELTRANO_REPORTS_DIR="${PROJECT_SOURCE_DIR}/reports")
