# Uninstalling: `cmake --build <build> --target uninstall` (with the DESTDIR of the install, if
# any) removes every file the last install wrote (install_manifest.txt) and then each
# directory the install created, when it is empty. The install records which directories it
# created in install_directories.txt, before it writes a file; directories that were there
# before (bin/, the manual's sections) are never removed.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  # Included by the project: the recording step, which must come before every other install
  # rule, and the uninstall target.
  set(suite_install_dirs ${CMAKE_INSTALL_BINDIR} ${SUITE_LIB_DIR} ${SUITE_EXERCISE_DIR}
      ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_MANDIR}/man7 ${CMAKE_INSTALL_DOCDIR})
  install(CODE "
    set(suite_record \"${CMAKE_BINARY_DIR}/install_directories.txt\")
    set(suite_root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    foreach(dir ${suite_install_dirs})
      if(NOT IS_ABSOLUTE \"\${dir}\")
        set(dir \"\${suite_root}/\${dir}\")
      endif()
      while(NOT EXISTS \"\${dir}\" AND dir MATCHES \"^\${suite_root}/\")
        file(APPEND \"\${suite_record}\" \"\${dir}\\n\")
        get_filename_component(dir \"\${dir}\" DIRECTORY)
      endwhile()
    endforeach()")
  add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DSUITE_BUILD_DIR=${CMAKE_BINARY_DIR}
            -DSUITE_PREFIX=${CMAKE_INSTALL_PREFIX} -P ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Removing what the install wrote" VERBATIM)
  return()
endif()

# Script mode: the uninstall itself.
set(manifest "${SUITE_BUILD_DIR}/install_manifest.txt")
set(record "${SUITE_BUILD_DIR}/install_directories.txt")
if(NOT EXISTS "${manifest}")
  message(FATAL_ERROR "Nothing to uninstall: ${manifest} is missing (the install writes it).")
endif()
file(STRINGS "${manifest}" files)
set(removed 0)
foreach(f ${files})
  if(EXISTS "$ENV{DESTDIR}${f}" OR IS_SYMLINK "$ENV{DESTDIR}${f}")
    file(REMOVE "$ENV{DESTDIR}${f}")
    math(EXPR removed "${removed} + 1")
  endif()
endforeach()
message(STATUS "Removed ${removed} files")

# The directories this install tree's installs created, deepest first; those of other
# DESTDIRs or prefixes stay in the record.
set(kept)
set(ours)
if(EXISTS "${record}")
  file(STRINGS "${record}" dirs)
  list(REMOVE_DUPLICATES dirs)
  foreach(d ${dirs})
    string(FIND "${d}" "$ENV{DESTDIR}${SUITE_PREFIX}/" at)
    if(at EQUAL 0)
      list(APPEND ours "${d}")
    else()
      list(APPEND kept "${d}")
    endif()
  endforeach()
endif()
list(SORT ours ORDER DESCENDING)
foreach(d ${ours})
  if(IS_DIRECTORY "${d}")
    file(GLOB children LIST_DIRECTORIES true "${d}/*" "${d}/.*")
    if(children)
      list(APPEND kept "${d}")
      message(STATUS "Kept ${d}: not empty")
    else()
      file(REMOVE_RECURSE "${d}")
      message(STATUS "Removed ${d}/")
    endif()
  endif()
endforeach()
list(JOIN kept "\n" kept_text)
if(kept_text)
  file(WRITE "${record}" "${kept_text}\n")
else()
  file(REMOVE "${record}")
endif()
