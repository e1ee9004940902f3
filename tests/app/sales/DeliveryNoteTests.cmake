# The delivery note tests: the model, the screen's rules, the hand-off to the
# despatch screen and the screen itself, one program from the DeliveryNote*
# sources of this folder with its own main (a QApplication, offscreen).
# Database cases run on SQLite and on the throwaway PostgreSQL cluster.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
veltrano_add_gtest(app_delivery_note_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/QuotationTestMain.cpp ${CMAKE_CURRENT_LIST_DIR}/DeliveryNoteModelTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/DeliveryNoteRulesTest.cpp ${CMAKE_CURRENT_LIST_DIR}/DeliveryNoteScreenTest.cpp
  LIBS veltrano_app_sales_ui veltrano_app_stock_ui veltrano_app_stock_outward veltrano_app_sales veltrano_app_shell
       veltrano_app_core veltrano_report_qt veltrano_schema veltrano_test_support veltrano_data veltrano_db
       veltrano_common Qt6::Widgets
  OWN_MAIN)
target_compile_definitions(app_delivery_note_tests PRIVATE VELTRANO_REPORTS_DIR="${PROJECT_SOURCE_DIR}/reports")
