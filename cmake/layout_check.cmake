# The arrows of the source tree, checked on the includes (ctest layout_check):
# - PLANNER's plan/ (the flight-plan store) includes no header of predict/ or
#   fields/: it asks for predictions through the record's services;
# - no file under outside/, its modules' tests/ aside, includes a header of
#   testsupport/ (the test rigs sit above the outside modules);
# - the MCDU's page headers (src/pages/) are included by the MCDU's own
#   sources and tests only, never by its public headers.
# Run as: cmake -DROOT=<source dir> -P cmake/layout_check.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "layout_check: ROOT not set")
endif()

set(faults "")

# Every include of a file, as a list of the paths between the quotes.
function(px_includes file out)
  file(READ ${file} text)
  string(REGEX MATCHALL "#[ \t]*include[ \t]*[\"<][^\">]+[\">]" lines "${text}")
  set(res "")
  foreach(l ${lines})
    string(REGEX REPLACE "^#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]$" "\\1" p "${l}")
    list(APPEND res "${p}")
  endforeach()
  set(${out} ${res} PARENT_SCOPE)
endfunction()

# PLANNER: the headers of predict/ and fields/.
set(upper planner/predictions.h planner/winds.h planner/crossings.h
          planner/fields.h planner/inita.h planner/perfinit.h planner/windfields.h
          planner/constraints.h)
file(GLOB plan_files ${ROOT}/modules/planner/src/plan/*.cpp ${ROOT}/modules/planner/src/plan/*.h)
if(NOT plan_files)
  list(APPEND faults "modules/planner/src/plan/ holds no source")
endif()
foreach(f ${plan_files})
  px_includes(${f} incs)
  foreach(i ${incs})
    if(i IN_LIST upper)
      file(RELATIVE_PATH r ${ROOT} ${f})
      list(APPEND faults "${r} includes ${i}")
    endif()
  endforeach()
endforeach()

# The headers of testsupport/, as their users include them.
set(rigs "")
file(GLOB incdirs LIST_DIRECTORIES true ${ROOT}/testsupport/*/include)
foreach(d ${incdirs})
  file(GLOB_RECURSE hs RELATIVE ${d} ${d}/*.h)
  list(APPEND rigs ${hs})
endforeach()
file(GLOB_RECURSE hs RELATIVE ${ROOT}/testsupport ${ROOT}/testsupport/planner/*.h)
list(APPEND rigs ${hs})
file(GLOB_RECURSE outside_files ${ROOT}/outside/*.cpp ${ROOT}/outside/*.h)
foreach(f ${outside_files})
  file(RELATIVE_PATH r ${ROOT} ${f})
  if(r MATCHES "/tests/")
    continue()
  endif()
  px_includes(${f} incs)
  foreach(i ${incs})
    if(i IN_LIST rigs OR i MATCHES "^testsupport/")
      list(APPEND faults "${r} includes ${i}")
    endif()
  endforeach()
endforeach()

# MCDU: the page headers stay private.
file(GLOB_RECURSE public_mcdu ${ROOT}/modules/mcdu/include/*.h)
foreach(f ${public_mcdu})
  px_includes(${f} incs)
  foreach(i ${incs})
    if(i MATCHES "^pages/")
      file(RELATIVE_PATH r ${ROOT} ${f})
      list(APPEND faults "${r} includes the private ${i}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "layout_check:\n  ${text}")
endif()
message(STATUS "layout_check: the arrows hold")
