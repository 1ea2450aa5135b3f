# Runs one share of a QtTest executable's cases, so that a test that mostly
# waits in real time can run as several ctest tests side by side:
#   cmake -DPROGRAM=exe -DSHARD=k -DSHARDS=n -P shard.cmake    (k from 1 to n)
# The cases are the data rows, and the functions that have none, as the
# executable lists them; each goes to every n-th share in turn. A case added
# to the source is in a share without anything to list here.
foreach(required PROGRAM SHARD SHARDS)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "shard.cmake: ${required} is not set")
    endif()
endforeach()

execute_process(COMMAND ${PROGRAM} -datatags
    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} -datatags failed: ${status}")
endif()

# Each line: the test class, the function, and the row's tag if it has one.
string(REPLACE "\n" ";" lines "${listing}")
set(cases)
set(index 0)
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[A-Za-z_][A-Za-z0-9_]* ([A-Za-z_][A-Za-z0-9_]*)( (.*))?$")
        continue()
    endif()
    math(EXPR share "${index} % ${SHARDS} + 1")
    math(EXPR index "${index} + 1")
    if(share EQUAL SHARD)
        if("${CMAKE_MATCH_3}" STREQUAL "")
            list(APPEND cases "${CMAKE_MATCH_1}")
        else()
            list(APPEND cases "${CMAKE_MATCH_1}:${CMAKE_MATCH_3}")
        endif()
    endif()
endforeach()
if(NOT cases)
    message(FATAL_ERROR "share ${SHARD} of ${SHARDS} of ${PROGRAM} has no case (${index} in all)")
endif()

execute_process(COMMAND ${PROGRAM} ${cases} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM}, share ${SHARD} of ${SHARDS}: ${status}")
endif()
