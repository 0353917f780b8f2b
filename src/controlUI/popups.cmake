# The message box and the frameless dialog base with its drawn window buttons: a library of
# their own, light enough for the main window and any page to link.
add_library(zeph_controlui_dialogs STATIC
  mac_traffic_lights.cpp
  message_box_exs.cpp
  message_text_fitting.cpp
  scroll_area_ex.cpp
  shadow_dialog.cpp
  stacked_render_widget.cpp
  zeph_color_dialog.cpp
)
set_target_properties(zeph_controlui_dialogs PROPERTIES AUTOMOC ON)
qt_add_resources(zeph_controlui_dialogs "controlui_dialog_pictures" PREFIX "/Img"
                 FILES res/btn_mac_titlebar_48x48.svg res/icon_message_title_24x24.svg)
target_include_directories(zeph_controlui_dialogs PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zeph_controlui_dialogs
  PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Svg QTessella zeph_common
  PRIVATE zeph_warnings)

# The transient hint and the trusted-user remark dialog.
add_library(zeph_controlui_hint_dialogs STATIC dialog_hint.cpp dialog_line_edit.cpp)
set_target_properties(zeph_controlui_hint_dialogs PROPERTIES AUTOMOC ON)
target_include_directories(zeph_controlui_hint_dialogs PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zeph_controlui_hint_dialogs
  PUBLIC Qt6::Widgets QTessella zeph_controlui_dialogs
  PRIVATE zeph_trust_list zeph_common zeph_warnings)

# Popups built on the first control family: loading box, help tips, menu row bodies, tour
# cards. They join the family's library.
set(ZEPH_CONTROLUI_POPUP_SOURCES
  helper_push_button.cpp
  helper_tips_widget.cpp
  helper_tool_tips2.cpp
  load_dialog.cpp
  tip_wizard_widget.cpp
  widget_check_action_custom.cpp
  widget_check_record_action_custom.cpp
  wizard_common_info_widget.cpp
  wizard_information_widget.cpp
)
set(ZEPH_CONTROLUI_POPUP_PICTURES
  res/bk_help_tooltip_248x72@2x.png
  res/btn_help_14x14.svg
  res/icon_connect_loading_56x56.svg
  res/icon_loadding_close_20x20.svg
  res/icon_menu_checked_12x12.svg
  res/image_helper_tooltips_bg_253x46@2x.png
  res/image_setting_help_tooltip_bk_240x84@2x.png
)

# The web view for the program's own pages and its fixed-size container.
find_package(Qt6 REQUIRED COMPONENTS WebEngineWidgets WebChannel Quick)
add_library(zeph_controlui_web STATIC
  QWebWidgetAndChannel.cpp
  zeph_msg_widget.cpp
  zeph_web_bridge.cpp
)
set_target_properties(zeph_controlui_web PROPERTIES AUTOMOC ON)
target_include_directories(zeph_controlui_web PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zeph_controlui_web
  PUBLIC Qt6::Widgets Qt6::WebEngineWidgets Qt6::WebChannel Qt6::Quick QTessella zeph_common
  PRIVATE zeph_warnings)
