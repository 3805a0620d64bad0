# Joins the files a script folder's manifest lists, in the manifest's order, into one text, and embeds
# the texts of all script folders into a generated C++ source.
#
# A manifest names one file per line; blank lines and lines starting with "#" are skipped.

function(crk_embed_scripts target)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/embedded_scripts.cpp)
  set(depends)
  foreach(name IN LISTS ARGN)
    set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${name})
    list(APPEND depends ${dir}/manifest)
    file(STRINGS ${dir}/manifest lines)
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      if(line STREQUAL "" OR line MATCHES "^#")
        continue()
      endif()
      if(NOT EXISTS ${dir}/${line})
        message(FATAL_ERROR "${name}/manifest lists ${line}, which does not exist")
      endif()
      list(APPEND depends ${dir}/${line})
    endforeach()
  endforeach()
  # Re-run configure when a manifest changes, so new files are picked up as dependencies.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${depends})
  add_custom_command(
    OUTPUT ${generated}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR} "-DNAMES=${ARGN}" -DOUTPUT=${generated}
            -P ${PROJECT_SOURCE_DIR}/cmake/GenerateEmbeddedScripts.cmake
    DEPENDS ${depends} ${PROJECT_SOURCE_DIR}/cmake/GenerateEmbeddedScripts.cmake
    COMMENT "Embedding SQL scripts"
    VERBATIM)
  add_library(${target} STATIC ${generated})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
endfunction()
