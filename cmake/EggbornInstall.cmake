# `cmake --install` puts the game where a desktop finds it (GNU layout under the prefix):
#   bin/eggborn                                            the game
#   share/eggborn/                                         its content (assets/: tables, scenes, models, ads, texts)
#   share/applications/org.eggborn.Eggborn.desktop         the menu entry
#   share/icons/hicolor/256x256/apps/org.eggborn.Eggborn.png   the icon, painted by the game itself
#   share/metainfo/org.eggborn.Eggborn.metainfo.xml        AppStream metadata
# The installed binary finds its content at ../share/eggborn beside it (ContentFolder::Default).
include(GNUInstallDirs)
set(EGGBORN_APP_ID org.eggborn.Eggborn)

install(TARGETS eggborn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/eggborn)
install(FILES ${CMAKE_SOURCE_DIR}/dist/linux/${EGGBORN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/linux/${EGGBORN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icon is painted at install time by the game just built (its own picture code, headless).
set(_icon_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(CODE "
  set(_icon \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${_icon_dir}/${EGGBORN_APP_ID}.png\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${_icon_dir}\")
  execute_process(COMMAND \"$<TARGET_FILE:eggborn>\" --write-icon \"\${_icon}\" RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR \"eggborn --write-icon failed (\${_rc})\")
  endif()
  message(STATUS \"Painted: \${_icon}\")
")
