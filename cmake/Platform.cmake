# What the platforms the game builds for do differently: everything else in the build is the same for all.
#
# KELVARA_HARDENING_LINK_OPTIONS: the hardening the linker adds where the sanitizers do not.
# kelvara_platform_game(target): what the game's executable needs on top of the library.
if(WIN32)
  # The maths constants (M_PI) are only declared on request in MinGW-w64's headers.
  add_compile_definitions(_USE_MATH_DEFINES)
  # Compiler runtimes linked in, so the zip ships no DLL but SDL's own.
  add_link_options(-static-libgcc -static-libstdc++ -static)
  # A PE file has no relocation read-only switch; the checks _FORTIFY_SOURCE calls live in libssp, given last
  # on every link line so the static library satisfies whatever came before it.
  set(KELVARA_HARDENING_LINK_OPTIONS "")
  string(APPEND CMAKE_CXX_STANDARD_LIBRARIES " -lssp")
else()
  set(KELVARA_HARDENING_LINK_OPTIONS -Wl,-z,relro,-z,now)
endif()

function(kelvara_platform_game target)
  # The archives' names and their files' date, for scripts/package-windows and scripts/package-linux.
  file(WRITE ${PROJECT_BINARY_DIR}/packaging/version "${PROJECT_VERSION} ${KELVARA_RELEASE_DATE}\n")
  if(NOT WIN32)
    return()
  endif()
  # A console program entered through SDL2main, which hides its console at once; the icon and version
  # information are resources, shown by Explorer and the task bar.
  target_link_libraries(${target} PRIVATE SDL2::SDL2main)
  set(KELVARA_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/kelvara.ico)
  string(SUBSTRING "${KELVARA_RELEASE_DATE}" 0 4 KELVARA_RELEASE_YEAR)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/kelvara.rc.in ${PROJECT_BINARY_DIR}/packaging/kelvara.rc @ONLY)
  enable_language(RC)
  target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/packaging/kelvara.rc)
  set_source_files_properties(${PROJECT_BINARY_DIR}/packaging/kelvara.rc PROPERTIES OBJECT_DEPENDS ${KELVARA_ICON})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME kelvara WIN32_EXECUTABLE OFF)
endfunction()
