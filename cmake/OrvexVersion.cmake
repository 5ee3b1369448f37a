# SPDX-FileCopyrightText: 2027 The Orvex developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The one version of the programs, the About box, the package and the AppStream release comes from
# project(Orvex VERSION ...); the release date goes with it.
set(ORVEX_RELEASE_DATE "2026-12-22")

include(GNUInstallDirs)
# The shipped files, found from the installed program's own directory, so an install moved elsewhere
# (or unpacked into a scratch root) still finds them.
file(RELATIVE_PATH ORVEX_SHARED_FILES_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/orvex)
# The browser engine's module, installed in a directory of the program's own, found the same way.
set(ORVEX_ENGINE_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/orvex)
file(RELATIVE_PATH ORVEX_ENGINE_MODULE_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/orvex)

set(orvex_generated_dir ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/OrvexVersion.h.in ${orvex_generated_dir}/OrvexVersion.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/InstallLayout.h.in ${orvex_generated_dir}/InstallLayout.h @ONLY)

add_library(orvex_version INTERFACE)
target_include_directories(orvex_version INTERFACE ${orvex_generated_dir})
