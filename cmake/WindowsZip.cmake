# tarnoquell-windows.zip: both Windows programs, stripped, and a short text on how to use them.
set(TQ_ZIP_DIR ${CMAKE_BINARY_DIR}/tarnoquell-windows)
set(TQ_ZIP ${CMAKE_BINARY_DIR}/tarnoquell-windows.zip)
add_custom_command(
  OUTPUT ${TQ_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TQ_ZIP_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TQ_ZIP_DIR}
  COMMAND ${CMAKE_STRIP} -o ${TQ_ZIP_DIR}/tarnoquell.exe $<TARGET_FILE:tarnoquell>
  COMMAND ${CMAKE_STRIP} -o ${TQ_ZIP_DIR}/tarnoquell-scan.exe $<TARGET_FILE:tarnoquell-scan>
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/windows/README.txt ${TQ_ZIP_DIR}/
  COMMAND ${CMAKE_COMMAND} -E tar cf ${TQ_ZIP} --format=zip tarnoquell.exe tarnoquell-scan.exe
          README.txt
  WORKING_DIRECTORY ${TQ_ZIP_DIR}
  DEPENDS tarnoquell tarnoquell-scan ${CMAKE_SOURCE_DIR}/docs/windows/README.txt
  COMMENT "Packing tarnoquell-windows.zip"
  VERBATIM)
add_custom_target(windows-zip ALL DEPENDS ${TQ_ZIP})
