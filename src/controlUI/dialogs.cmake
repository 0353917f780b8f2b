# The message box and the frameless dialog base with its drawn window buttons: a library of
# their own, light enough for the main window and any page to link.
add_library(zeph_controlui_dialogs STATIC
  mac_traffic_lights.cpp
  message_box_exs.cpp
  message_text_fitting.cpp
  scroll_area_ex.cpp
  shadow_dialog.cpp
  stacked_render_widget.cpp
)
set_target_properties(zeph_controlui_dialogs PROPERTIES AUTOMOC ON)
qt_add_resources(zeph_controlui_dialogs "controlui_dialog_pictures" PREFIX "/Img"
                 FILES res/btn_mac_titlebar_48x48.svg res/icon_message_title_24x24.svg)
target_include_directories(zeph_controlui_dialogs PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zeph_controlui_dialogs
  PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Svg QTessella zeph_common
  PRIVATE zeph_warnings)
