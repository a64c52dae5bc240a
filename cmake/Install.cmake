# Installing the game, its assets, launcher, desktop entry, metadata and manual page, and packaging it.
#
# Installed layout under the prefix (the games layout; with KELVARA_GAMES_LAYOUT off, bin/ and share/kelvara/):
#   games/kelvara                           the launcher players start (from a shell or the desktop entry)
#   libexec/kelvara/kelvara                 the game itself, which runs in the player's own folder
#   share/games/kelvara/assets/             pictures, sounds and the font, shared and read-only
#   share/applications/<id>.desktop         the application-menu entry
#   share/icons/hicolor/NxN/apps/<id>.png   the menu icon in the theme's sizes
#   share/metainfo/<id>.metainfo.xml        what software centres show
#   share/man/man6/kelvara.6.gz             the manual page
#   share/doc/kelvara/                      the read-me, copyright, changelog and the font's licence
include(GNUInstallDirs)

option(KELVARA_GAMES_LAYOUT "Install the command in games/ and the data in share/games/, as distributions place games" ON)
if(KELVARA_GAMES_LAYOUT)
  set(KELVARA_COMMAND_DIR games)
  set(KELVARA_ASSET_DIR ${CMAKE_INSTALL_DATADIR}/games/kelvara/assets)
else()
  set(KELVARA_COMMAND_DIR ${CMAKE_INSTALL_BINDIR})
  set(KELVARA_ASSET_DIR ${CMAKE_INSTALL_DATADIR}/kelvara/assets)
endif()
set(KELVARA_GAME_DIR ${CMAKE_INSTALL_LIBEXECDIR}/kelvara)
set(KELVARA_PACKAGING ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS kelvara RUNTIME DESTINATION ${KELVARA_GAME_DIR})

# The repository's assets/ also collects a developer's save and settings files and their temporary twins; none ships.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${KELVARA_ASSET_DIR}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  PATTERN "save.bin" EXCLUDE
  PATTERN "settings.cfg" EXCLUDE
  REGEX "/\\.[^/]*$" EXCLUDE)

# The launcher finds the game and the assets relative to itself, so a moved or unpacked tree still runs.
# Directories given as absolute paths stay where they are whatever the prefix, so they count from the
# configured prefix.
function(kelvara_installed_path dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  elseif(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}"
         OR IS_ABSOLUTE "${CMAKE_INSTALL_LIBEXECDIR}")
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  else()
    set(${out} "/prefix/${dir}" PARENT_SCOPE)
  endif()
endfunction()
kelvara_installed_path(${KELVARA_COMMAND_DIR} command_dir)
kelvara_installed_path(${KELVARA_GAME_DIR}/kelvara game)
kelvara_installed_path(${KELVARA_ASSET_DIR} assets)
file(RELATIVE_PATH KELVARA_LAUNCHER_TO_GAME ${command_dir} ${game})
file(RELATIVE_PATH KELVARA_LAUNCHER_TO_ASSETS ${command_dir} ${assets})
configure_file(${PROJECT_SOURCE_DIR}/packaging/kelvara.in ${KELVARA_PACKAGING}/kelvara @ONLY)
install(PROGRAMS ${KELVARA_PACKAGING}/kelvara DESTINATION ${KELVARA_COMMAND_DIR})

# The desktop entry and the manual page name installed paths, which are known only once the prefix is (a
# prefix given to `cmake --install` overrides the configured one), so they are written at install time.
install(CODE "
  set(KELVARA_BINDIR \"${KELVARA_COMMAND_DIR}\")
  set(KELVARA_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(KELVARA_MANDIR \"${CMAKE_INSTALL_MANDIR}\")
  set(KELVARA_ASSET_DIR \"${KELVARA_ASSET_DIR}\")
  set(KELVARA_APP_ID \"${KELVARA_APP_ID}\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  set(KELVARA_RELEASE_DATE \"${KELVARA_RELEASE_DATE}\")
  set(KELVARA_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/packaging/kelvara.desktop.in\")
  set(KELVARA_MAN_TEMPLATE \"${PROJECT_SOURCE_DIR}/packaging/kelvara.6.in\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/packaging/InstallTimeFiles.cmake)

file(GLOB KELVARA_ICONS ${PROJECT_SOURCE_DIR}/packaging/icons/*.png)
foreach(icon ${KELVARA_ICONS})
  get_filename_component(size ${icon} NAME_WE)
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${KELVARA_APP_ID}.png)
endforeach()

configure_file(${PROJECT_SOURCE_DIR}/packaging/kelvara.metainfo.xml.in
  ${KELVARA_PACKAGING}/${KELVARA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${KELVARA_PACKAGING}/${KELVARA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The package's changelog, dated the way Debian changelogs are, from the release date, and compressed the way
# distributions ship it: gzip -9, and -n so the same sources always give the same bytes.
if(NOT KELVARA_RELEASE_DATE MATCHES "^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
  message(FATAL_ERROR "KELVARA_RELEASE_DATE must be YYYY-MM-DD, not ${KELVARA_RELEASE_DATE}")
endif()
execute_process(COMMAND date -u -R -d "${KELVARA_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE KELVARA_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "KELVARA_RELEASE_DATE ${KELVARA_RELEASE_DATE} is not a date")
endif()
set(KELVARA_CONTACT "Kelvara developers <kelvara@example.org>")
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${KELVARA_PACKAGING}/changelog @ONLY)
execute_process(COMMAND gzip -9nc ${KELVARA_PACKAGING}/changelog
  OUTPUT_FILE ${KELVARA_PACKAGING}/changelog.gz RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip could not compress the changelog")
endif()

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/assets/font-OFL.txt
  ${PROJECT_SOURCE_DIR}/packaging/copyright ${KELVARA_PACKAGING}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Packages: `cpack` in the build directory makes a .deb and a .tar.gz. Both hold the /usr tree, so the
# desktop entry's path is right once the .deb is installed or the archive unpacked over /. Players' saves
# live in their own homes, which the package never touches: upgrades and removal leave them as they are.
set(CPACK_PACKAGE_NAME kelvara)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelvara")
set(CPACK_PACKAGE_CONTACT "${KELVARA_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade snowboarding game")
# The .deb's long description, below the summary CPack puts first: lines of at most 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Ride down a tilted winter slope in one of three lanes, jump rocks and
streams, launch off ramps and grind rails for points, and keep the high
score with your three-letter name.")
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
