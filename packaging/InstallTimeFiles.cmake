# Writes the desktop entry and the manual page at install time, when the final prefix is known: both name
# installed paths. Set by the install rules beforehand: KELVARA_BINDIR, KELVARA_DATADIR, KELVARA_MANDIR,
# KELVARA_ASSET_DIR, KELVARA_APP_ID, KELVARA_DESKTOP_TEMPLATE, KELVARA_MAN_TEMPLATE, and the version and
# release date the manual page shows.

function(kelvara_full_path dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

function(kelvara_record_install file)
  message(STATUS "Installing: ${file}")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${file}")
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

# --- The desktop entry ----------------------------------------------------------------------------------------
kelvara_full_path("${KELVARA_BINDIR}/kelvara" launcher)

# Exec takes a quoted argument, inside which " ` $ and \ carry a backslash; every value then has its
# backslashes doubled once more, and a per-cent sign is written twice so it is not taken for a field code.
set(exec "${launcher}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(KELVARA_DESKTOP_EXEC "\"${exec}\"")
string(REPLACE "\\" "\\\\" KELVARA_DESKTOP_TRYEXEC "${launcher}")

kelvara_full_path("${KELVARA_DATADIR}/applications/${KELVARA_APP_ID}.desktop" entry)
set(entry "$ENV{DESTDIR}${entry}")
configure_file("${KELVARA_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
kelvara_record_install("${entry}")

# --- The manual page, compressed as distributions ship it (-n: the same sources give the same bytes) ------------
kelvara_full_path("${KELVARA_ASSET_DIR}" KELVARA_MAN_ASSETS)
# A hyphen in a path is a plain minus sign in the page, as a reader would type it.
string(REPLACE "-" "\\-" KELVARA_MAN_ASSETS "${KELVARA_MAN_ASSETS}/")
kelvara_full_path("${KELVARA_MANDIR}/man6" mandir)
set(page "$ENV{DESTDIR}${mandir}/kelvara.6")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${mandir}")
configure_file("${KELVARA_MAN_TEMPLATE}" "${page}" @ONLY)
execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip could not compress ${page}")
endif()
file(CHMOD "${page}.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
kelvara_record_install("${page}.gz")
