# The installed layout of the game: the program in <prefix>/games, its data in
# <prefix>/share/games/flakline (where the program looks when no data stands
# beside it), and what desktops look for in their usual places: the menu
# entry, the icon theme, the AppStream metadata and the man page.
#
# Needs FLAKLINE_GAME_DIR, a game folder the build fills (program, data and
# icons/); included by the top CMakeLists.txt and by the packaging project.

set(FLAKLINE_DIST_DIR ${CMAKE_CURRENT_LIST_DIR})

# The man page and the AppStream file carry the game's version
# (PROJECT_VERSION of the project including this file).
configure_file(${FLAKLINE_DIST_DIR}/flakline.6.in ${CMAKE_CURRENT_BINARY_DIR}/flakline.6 @ONLY)
configure_file(${FLAKLINE_DIST_DIR}/org.flakline.flakline.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/org.flakline.flakline.metainfo.xml @ONLY)
# Man pages are installed compressed, without a time stamp, so that two
# builds give the same package.
set(FLAKLINE_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/flakline.6.gz)
execute_process(COMMAND gzip -9n -c ${CMAKE_CURRENT_BINARY_DIR}/flakline.6
                OUTPUT_FILE ${FLAKLINE_MAN_PAGE} COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${FLAKLINE_DIST_DIR}/flakline.6.in)

install(PROGRAMS ${FLAKLINE_GAME_DIR}/flakline DESTINATION games)
# The game folder's own high-score table is the table of whoever played the
# build; the installed game starts every player from the default table.
install(DIRECTORY ${FLAKLINE_GAME_DIR}/ DESTINATION share/games/flakline USE_SOURCE_PERMISSIONS
        PATTERN flakline EXCLUDE
        PATTERN icons EXCLUDE
        PATTERN high.txt* EXCLUDE)
install(FILES ${FLAKLINE_DIST_DIR}/high.txt DESTINATION share/games/flakline/Menues)
foreach(size 32 64 128 256)
  install(FILES ${FLAKLINE_GAME_DIR}/icons/flakline-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME flakline.png)
endforeach()
install(FILES ${FLAKLINE_DIST_DIR}/flakline.desktop DESTINATION share/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/org.flakline.flakline.metainfo.xml
        DESTINATION share/metainfo)
install(FILES ${FLAKLINE_MAN_PAGE} DESTINATION share/man/man6)
