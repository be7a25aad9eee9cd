# zorvik_update_host_problem(<value> <out-var>): sets <out-var> to why
# <value> cannot be the update host, or to "" when it can (an empty value
# too: no update checks). The value becomes the authority of
# https://<host>/version.json, so only a host name or address with an
# optional port will do; anything else would make an address nobody meant,
# or none at all, and no check would ever reach a server.
function(zorvik_update_host_problem value out)
  string(STRIP "${value}" host)
  set(problem "")
  if(NOT host STREQUAL "")
    if(NOT host MATCHES "^([A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?|\\[[0-9A-Fa-f:.]+\\])(:([0-9]+))?$")
      string(CONCAT problem "ZORVIK_UPDATE_HOST is \"${value}\": give a host name or address with an optional "
        "port (updates.example.org, 127.0.0.1:8443, [::1]:8443), without a scheme, user, path or "
        "query; Zorvik asks https://<host>/version.json.")
    elseif(NOT CMAKE_MATCH_4 STREQUAL "")
      string(LENGTH "${CMAKE_MATCH_4}" digits)
      if(digits GREATER 5 OR CMAKE_MATCH_4 LESS 1 OR CMAKE_MATCH_4 GREATER 65535)
        set(problem "ZORVIK_UPDATE_HOST is \"${value}\": the port must be from 1 to 65535.")
      endif()
    endif()
  endif()
  set(${out} "${problem}" PARENT_SCOPE)
endfunction()
