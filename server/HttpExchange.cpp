// HttpExchange.cpp -- the texts of the statuses the server answers with.
#include "server/HttpExchange.h"

namespace cg::server {

// Maps a status number to its reason phrase for status lines and plain bodies, keeping no state
// between calls.
std::string StatusText(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 413:
      return "Payload Too Large";
    case 429:
      return "Too Many Requests";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      // A number without a case still gets a phrase that is not empty: 418 gives "Status 418".
      return "Status " + std::to_string(status);
  }
}

}  // namespace cg::server
