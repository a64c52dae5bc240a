# Writes the desktop entry at install time, when the final prefix is known.
# Set by the install rules beforehand: KELVARA_BINDIR, KELVARA_DATADIR, KELVARA_DESKTOP_TEMPLATE.

if(IS_ABSOLUTE "${KELVARA_BINDIR}")
  set(launcher "${KELVARA_BINDIR}/kelvara")
else()
  set(launcher "${CMAKE_INSTALL_PREFIX}/${KELVARA_BINDIR}/kelvara")
endif()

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

if(IS_ABSOLUTE "${KELVARA_DATADIR}")
  set(entry "$ENV{DESTDIR}${KELVARA_DATADIR}/applications/kelvara.desktop")
else()
  set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${KELVARA_DATADIR}/applications/kelvara.desktop")
endif()
message(STATUS "Installing: ${entry}")
configure_file("${KELVARA_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
