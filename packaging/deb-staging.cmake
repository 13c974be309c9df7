# Run by CPack once the files of the .deb are staged, before it packs them: the manual
# page compressed, and the copyright and changelog that every Debian package carries.
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man1/orva3.1"
                        "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/share/man/man1/orva3.1")
foreach(page ${pages})
  execute_process(COMMAND gzip -9n -f "${page}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip failed on ${page}")
  endif()
  get_filename_component(share "${page}/../../.." ABSOLUTE)
  set(doc "${share}/doc/orva3")
  file(MAKE_DIRECTORY "${doc}")
  file(COPY "${CPACK_ORVA3_PACKAGING_DIR}/copyright" DESTINATION "${doc}"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  configure_file("${CPACK_ORVA3_PACKAGING_DIR}/changelog" "${doc}/changelog" COPYONLY)
  execute_process(COMMAND gzip -9n -f "${doc}/changelog")
endforeach()
if(NOT pages)
  message(FATAL_ERROR "no manual page staged in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
