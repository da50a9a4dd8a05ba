# Small module libraries for the protocol tests, one pair per edition, and a
# sound library that misses an export.
set(TESTMOD_DIR ${CMAKE_CURRENT_SOURCE_DIR}/tests/testmod)
foreach(m fcu pfd)
  string(TOUPPER ${m} M)
  px_edition_shared(testmod_${m} SOURCES ${TESTMOD_DIR}/test${m}.cpp LIBS ED:fmgsrun pxmodule
    OUTPUT_NAME TEST${M})
  set_target_properties(testmod_${m} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/a330)
  set_target_properties(testmod_${m}_a320 PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/a320)
endforeach()
px_shared(mci_partial SOURCES ${TESTMOD_DIR}/mci_partial.cpp OUTPUT_NAME MCI
  OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests/partial_mci)
