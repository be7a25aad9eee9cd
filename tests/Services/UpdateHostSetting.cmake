# Which values the build takes as its update host (cmake -P this file).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/UpdateHost.cmake)

set(taken "" "updates.example.org" " updates.example.org " "127.0.0.1:8443" "[::1]:8443"
  "updates.example.org:65535" "localhost")
set(refused "https://updates.example.org" "updates.example.org/beta" "me@updates.example.org"
  "updates.example.org:0" "updates.example.org:65536" "updates.example.org:123456"
  "updates.example.org:port" ":8443" "updates.example.org?x=1" "updates.example.org#x"
  "two words" "-updates.example.org" "::1")
foreach(value IN LISTS taken)
  zorvik_update_host_problem("${value}" problem)
  if(problem)
    message(SEND_ERROR "\"${value}\" was refused: ${problem}")
  endif()
endforeach()
foreach(value IN LISTS refused)
  zorvik_update_host_problem("${value}" problem)
  if(NOT problem)
    message(SEND_ERROR "\"${value}\" was taken")
  elseif(NOT problem MATCHES "ZORVIK_UPDATE_HOST is \"")
    message(SEND_ERROR "\"${value}\": the message does not name the setting: ${problem}")
  endif()
endforeach()
