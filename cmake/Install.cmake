# Installing the game, its assets, launcher and desktop entry, and packaging it.
#
# Installed layout under the prefix:
#   bin/kelvara                          the launcher players start (from a shell or the desktop entry)
#   libexec/kelvara/kelvara              the game itself, which runs in the player's own folder
#   share/kelvara/assets/                pictures, sounds and the font, shared and read-only
#   share/applications/kelvara.desktop   the application-menu entry
#   share/icons/hicolor/NxN/apps/        the menu icon in the theme's sizes
#   share/doc/kelvara/                   the read-me and the font's licence
include(GNUInstallDirs)

set(KELVARA_GAME_DIR ${CMAKE_INSTALL_LIBEXECDIR}/kelvara)
set(KELVARA_ASSET_DIR ${CMAKE_INSTALL_DATADIR}/kelvara/assets)

install(TARGETS kelvara RUNTIME DESTINATION ${KELVARA_GAME_DIR})

# The repository's assets/ also collects a developer's save and settings files and their temporary twins; none ships.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${KELVARA_ASSET_DIR}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  PATTERN "save.bin" EXCLUDE
  PATTERN "settings.cfg" EXCLUDE
  REGEX "/\\.[^/]*$" EXCLUDE)

# The launcher finds the game and the assets relative to itself, so a moved or unpacked tree still runs.
file(RELATIVE_PATH KELVARA_LAUNCHER_TO_GAME
  /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${KELVARA_GAME_DIR}/kelvara)
file(RELATIVE_PATH KELVARA_LAUNCHER_TO_ASSETS
  /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${KELVARA_ASSET_DIR})
configure_file(${PROJECT_SOURCE_DIR}/packaging/kelvara.in ${PROJECT_BINARY_DIR}/packaging/kelvara @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/kelvara DESTINATION ${CMAKE_INSTALL_BINDIR})

# The desktop entry names the launcher by its full path, which is known only once the prefix is (a prefix
# given to `cmake --install` overrides the configured one), so it is written at install time.
install(CODE "
  set(KELVARA_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(KELVARA_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(KELVARA_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/packaging/kelvara.desktop.in\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/packaging/DesktopEntry.cmake)

file(GLOB KELVARA_ICONS ${PROJECT_SOURCE_DIR}/packaging/icons/*.png)
foreach(icon ${KELVARA_ICONS})
  get_filename_component(size ${icon} NAME_WE)
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME kelvara.png)
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/assets/font-OFL.txt
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Packages: `cpack` in the build directory makes a .deb and a .tar.gz. Both hold the /usr tree, so the
# desktop entry's path is right once the .deb is installed or the archive unpacked over /.
set(CPACK_PACKAGE_NAME kelvara)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelvara")
set(CPACK_PACKAGE_CONTACT "Kelvara developers <kelvara@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade snowboarding game")
set(CPACK_PACKAGE_DESCRIPTION
  "Ride down a tilted winter slope in one of three lanes, jump rocks and streams, launch off ramps and grind rails for points, and keep the high score with your three-letter name.")
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
