/*
 * Holds a complete XML configuration as one constant string; nothing is parsed or checked here.
 * Its root element has four parts: the mini games, the interface settings with their sizes and
 * locks, the extra screens, and the colour scheme. Values are plain text in several notations,
 * such as true or false, decimal fractions and colours written as 0x with six hex digits, so
 * whoever reads them has to convert each one. Including the header matters: its extern declaration
 * gives this const pointer external linkage, without which it would be private to this source
 * file.
 */
#include "game/hidden_objects/ShippedConfig.h"

namespace hidden_objects {

// The XML declaration follows the opening bracket directly, because XML allows nothing before it,
// not even a line break. In this raw string, backslashes and quotes need no escaping, but a
// closing bracket followed by a double quote would end it early. Everything inside is data, so
// notes must be XML comments, and an ampersand in an address must be written as an entity. Element
// names are case-sensitive and must match what the reader looks up. For example, num_free_levels
// is 1 here; read into the field of that name, it gives updateFromConfig a default of 0 in a free
// game.
const char* const kShippedConfigXml = R"(<?xml version="1.0" encoding="utf-8"?>
<config>
  <mini_games include="true">
    <match3 include="true"/>
    <pairs include="true"/>
  </mini_games>
  <ui_config>
    <settings>
      <resolution>hd</resolution>
      <lock_mode>virtual_currency</lock_mode>
      <autoLevelMode>true</autoLevelMode>
      <lock_difficulty>false</lock_difficulty>
      <lock_levels>true</lock_levels>
      <lock_playModes>false</lock_playModes>
      <lock_hints>true</lock_hints>
      <show_art_gallery>true</show_art_gallery>
      <lock_artGallery>false</lock_artGallery>
      <num_free_hints>5</num_free_hints>
      <num_free_levels>1</num_free_levels>
      <level_cost_base_value>10</level_cost_base_value>
      <level_cost_increment>5</level_cost_increment>
      <map_level_cost_base_value>0</map_level_cost_base_value>
      <map_level_cost_increment>10</map_level_cost_increment>
      <max_cost_per_level_free>50</max_cost_per_level_free>
      <max_cost_per_level_map>50</max_cost_per_level_map>
      <video_awards_on>false</video_awards_on>
      <video_awards_win_amount>50</video_awards_win_amount>
      <survey_awards_on>false</survey_awards_on>
      <survey_awards_win_amount>50</survey_awards_win_amount>
      <ads>
        <showMenuFirstRun>false</showMenuFirstRun>
        <showMenuAfterFirstRun>true</showMenuAfterFirstRun>
        <showAfterEachXLevels>1</showAfterEachXLevels>
        <showAfterEachXMatch3>2</showAfterEachXMatch3>
        <showAfterEachXPairs>2</showAfterEachXPairs>
        <useAdVideoButtons>true</useAdVideoButtons>
      </ads>
    </settings>
    <mainMenu><main_menu_hue_shift>0</main_menu_hue_shift></mainMenu>
    <difficulty>
      <!-- Label size and spacing fitted to the pack's fonts: descriptions clear the icons -->
      <main_font_size>0.85</main_font_size>
      <main_text_offset>-2</main_text_offset>
      <description_leading>1</description_leading>
    </difficulty>
    <gamePlayMode>
      <label_size>0.97</label_size>
      <label_leading>-12.15</label_leading>
      <label_y_offset>0.97</label_y_offset>
      <lock_icon_size>0.29</lock_icon_size>
      <locked_icons_alpha>0.29</locked_icons_alpha>
      <lock_icon_alpha>1</lock_icon_alpha>
      <lock_icon_margin>0.79</lock_icon_margin>
    </gamePlayMode>
    <levels>
      <lock_icon_alpha>0.55</lock_icon_alpha>
      <lock_icon_size>0.38</lock_icon_size>
      <border_size>1</border_size>
    </levels>
    <story>
      <fun_fact_mode>false</fun_fact_mode>
      <button_text_size>38</button_text_size>
      <corner_size>1.01</corner_size>
      <modal_transparency>0.47</modal_transparency>
      <text_size>1</text_size>
      <text_leading>-1</text_leading>
      <border_size>3</border_size>
      <border_color>0x4A7688</border_color>
      <shadow_offset>5</shadow_offset>
      <shadow_alpha>0.2</shadow_alpha>
    </story>
    <overlay>
      <screen_title>1.02</screen_title>
      <heading_text>0.95</heading_text>
      <paragraph_text_small>1.27</paragraph_text_small>
      <paragraph_text_medium>1.11</paragraph_text_medium>
      <paragraph_text_medium_leading>17.76</paragraph_text_medium_leading>
      <paragraph_text_big>0.84</paragraph_text_big>
      <button_label>1.02</button_label>
      <modal_alpha>1</modal_alpha>
      <btn_bg_corner_radius>23.16</btn_bg_corner_radius>
    </overlay>
    <credits><font_size>1.75</font_size></credits>
    <slots>
      <token_number>1.39</token_number>
      <token_number_y_offset>-0.06</token_number_y_offset>
      <spins_label>1.4</spins_label>
      <spins_label_y_offset>0.17</spins_label_y_offset>
      <spins_number>1.17</spins_number>
      <info_text>0.63</info_text>
    </slots>
    <background_gradient>
      <top>0.17</top>
      <mid_top>0.3</mid_top>
      <middle>0.46</middle>
      <mid_bottom>0.53</mid_bottom>
      <bottom>0.8</bottom>
    </background_gradient>
  </ui_config>
  <screens>
    <about_game include="false"><title></title><url></url></about_game>
    <link_page include="false"><title></title><url></url></link_page>
    <credits include="false"><title></title><content><![CDATA[]]></content></credits>
    <facebook_icon><url>https://www.facebook.com/mosslanterngame</url></facebook_icon>
    <plumcrest_icon>
      <url>https://games.plumcrest.example/</url>
      <utm_campaign>moss_lantern</utm_campaign>
    </plumcrest_icon>
  </screens>
  <ui_colors>
    <colorscheme>
      <down_color_darken_percent>21</down_color_darken_percent>
      <main_menu_text_color>0xffffff</main_menu_text_color>
      <menu_text_color>0xffffff</menu_text_color>
      <menu_text_color_small>0xffffff</menu_text_color_small>
      <menu_btn_bg_color>0x158390</menu_btn_bg_color>
      <menu_btn_bg_down_color>0x0d525a</menu_btn_bg_down_color>
      <menu_btn_bg_alpha>1</menu_btn_bg_alpha>
      <level_select_text_color>0xb6d7d7</level_select_text_color>
      <level_select_lock_color>0x7395b2</level_select_lock_color>
      <level_select_bg_color>0x73878c</level_select_bg_color>
      <level_select_bg_bottom_color>0x007ceb</level_select_bg_bottom_color>
      <level_select_border_color>0x73878c</level_select_border_color>
      <hint_button_bg_color>0x0026b3</hint_button_bg_color>
      <game_hud_text_color>0xaad0d0</game_hud_text_color>
      <game_panel_color_overlay>0x9cc9c9</game_panel_color_overlay>
      <game_prog_bar>0x829ebb</game_prog_bar>
      <game_prog_bar_bg>0x32505c</game_prog_bar_bg>
      <game_bg_texture_color>0x31007a</game_bg_texture_color>
      <menu_bg_alpha>0</menu_bg_alpha>
      <menu_bg_color>0x000000</menu_bg_color>
      <overlay_bg_color>0x32505c</overlay_bg_color>
      <overlay_bg_alpha>0.48</overlay_bg_alpha>
      <credits_text_color>0xffffff</credits_text_color>
      <story_bg_color>0x3e6672</story_bg_color>
      <story_corner_color>0x4a8882</story_corner_color>
    </colorscheme>
  </ui_colors>
</config>
)";

}  // namespace hidden_objects
