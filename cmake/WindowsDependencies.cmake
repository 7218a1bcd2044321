# What the Windows build takes from the host: the header-only libraries CLI11 and nlohmann/json, whose
# Debian packages install into the host's /usr/include. Adding that folder to a mingw-w64 compile would put
# glibc's headers before the cross C library's, so each library's own folder is linked into one folder of
# the build (host-headers/) and only that goes on the include path.

set(MPMU_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${MPMU_HOST_HEADERS})

# Links /usr/include/<folder> into host-headers/ and makes the imported target `target` that includes it.
function(mpmu_host_header_library target folder)
  set(source /usr/include/${folder})
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing: scripts/install-deps installs it")
  endif()
  file(CREATE_LINK ${source} ${MPMU_HOST_HEADERS}/${folder} SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${MPMU_HOST_HEADERS})
endfunction()

mpmu_host_header_library(CLI11::CLI11 CLI)
mpmu_host_header_library(nlohmann_json::nlohmann_json nlohmann)
