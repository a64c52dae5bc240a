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
elseif(EMSCRIPTEN)
  # WebAssembly has no relocations to make read-only.
  set(KELVARA_HARDENING_LINK_OPTIONS "")
else()
  set(KELVARA_HARDENING_LINK_OPTIONS -Wl,-z,relro,-z,now)
endif()

# The browser build: the game as a page (kelvara.html, with its .js, .wasm and the pictures, sounds and font
# packed into .data), which scripts/package-web renames and zips.
function(kelvara_platform_web_game target)
  set(web ${PROJECT_SOURCE_DIR}/packaging/web)
  # The Linux C library's random sequence in place of the browser's, so the same seed lays the same slope.
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/web/LinuxRandomSequence.cpp)
  # Names beginning with $ are JavaScript library functions; CMake would take them for variables on a
  # command line, so they travel in a response file. SDL's audio resumes its context on the first gesture
  # through the first, and calls back into the program through the second.
  file(WRITE ${PROJECT_BINARY_DIR}/packaging/web-library-functions.rsp
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
  target_link_options(${target} PRIVATE
    "@${PROJECT_BINARY_DIR}/packaging/web-library-functions.rsp"
    -sALLOW_MEMORY_GROWTH=1
    # The player's save and settings files are the browser's, never the repository's.
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--exclude-file *save.bin" "SHELL:--exclude-file *settings.cfg" "SHELL:--exclude-file *.tmp"
    -lidbfs.js
    "SHELL:--pre-js ${web}/storage.js"
    "SHELL:--shell-file ${web}/shell.html"
    # emcc's HTML minifier fails on the page at any optimisation level that would use it.
    -sMINIFY_HTML=0)
  set_target_properties(${target} PROPERTIES SUFFIX .html
    LINK_DEPENDS "${web}/storage.js;${web}/shell.html")
  file(WRITE ${PROJECT_BINARY_DIR}/packaging/version "${PROJECT_VERSION} ${KELVARA_RELEASE_DATE}\n")
endfunction()

function(kelvara_platform_game target)
  # The archives' names and their files' date, for scripts/package-windows and scripts/package-linux.
  file(WRITE ${PROJECT_BINARY_DIR}/packaging/version "${PROJECT_VERSION} ${KELVARA_RELEASE_DATE}\n")
  if(EMSCRIPTEN)
    kelvara_platform_web_game(${target})
    return()
  endif()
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
