# The quotation screen's tests: one program from the Quotation* sources of
# this folder (they do not end in _test.cpp, so a folder-wide glob of the
# other sales screens' tests never takes them in), with its own main (a
# QApplication, offscreen). Database cases run on SQLite and on the
# throwaway PostgreSQL cluster.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
veltrano_add_gtest(app_quotation_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/QuotationTestMain.cpp ${CMAKE_CURRENT_LIST_DIR}/QuotationRulesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/QuotationScreenTest.cpp
  LIBS veltrano_app_sales_ui veltrano_app_sales veltrano_app_shell veltrano_app_core veltrano_schema
       veltrano_test_support veltrano_data veltrano_db veltrano_common Qt6::Widgets Qt6::Test
  OWN_MAIN)
target_compile_definitions(app_quotation_tests PRIVATE VELTRANO_REPORTS_DIR="${PROJECT_SOURCE_DIR}/reports")
