# tarnoquell-windows.zip: both Windows programs, stripped, and a short text on how to use them,
# in one folder that unpacks beside whatever else the user keeps there.
set(TQ_ZIP_DIR ${CMAKE_BINARY_DIR}/tarnoquell-windows)
set(TQ_ZIP ${CMAKE_BINARY_DIR}/tarnoquell-windows.zip)
# Line ends as every Windows editor shows them.
configure_file(${CMAKE_SOURCE_DIR}/docs/windows/README.txt ${CMAKE_BINARY_DIR}/README-windows.txt
               @ONLY NEWLINE_STYLE CRLF)
add_custom_command(
  OUTPUT ${TQ_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TQ_ZIP_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TQ_ZIP_DIR}
  COMMAND ${CMAKE_STRIP} -o ${TQ_ZIP_DIR}/tarnoquell.exe $<TARGET_FILE:tarnoquell>
  COMMAND ${CMAKE_STRIP} -o ${TQ_ZIP_DIR}/tarnoquell-scan.exe $<TARGET_FILE:tarnoquell-scan>
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/README-windows.txt ${TQ_ZIP_DIR}/README.txt
  COMMAND ${CMAKE_COMMAND} -E tar cf ${TQ_ZIP} --format=zip tarnoquell-windows
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS tarnoquell tarnoquell-scan ${CMAKE_BINARY_DIR}/README-windows.txt
  COMMENT "Packing tarnoquell-windows.zip"
  VERBATIM)
add_custom_target(windows-zip ALL DEPENDS ${TQ_ZIP})
