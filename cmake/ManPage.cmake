# Man pages as a Debian package wants them: gzip -9n, with the project's version on the .TH line. The
# source page keeps a version there for reading it in the tree; the installed page always carries
# PROJECT_VERSION, so the version has one home.

set(MPMU_COMPRESS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/Compress.cmake)

# A build step that writes `output` as `source` compressed (Compress.cmake); extra arguments are passed
# to the script (-DMAN_VERSION=...). Adds a target `target` that the default build runs.
function(mpmu_compressed_file target source output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DOUTPUT=${output} ${ARGN} -P ${MPMU_COMPRESS_SCRIPT}
    DEPENDS ${source} ${MPMU_COMPRESS_SCRIPT}
    COMMENT "Compressing ${output}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

# Installs `page` (a path relative to the calling folder, named NAME.SECTION) into its manual section, as a
# part of the install component (the package) `component`.
function(mpmu_install_man_page page component)
  get_filename_component(name ${page} NAME)
  string(REGEX MATCH "[0-9]$" section ${name})
  set(output ${CMAKE_CURRENT_BINARY_DIR}/man/${name}.gz)
  mpmu_compressed_file(man_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${page} ${output} -DMAN_VERSION=${PROJECT_VERSION})
  install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component})
endfunction()
