/*
 * Writes a link request as its kind, a space and its address, for strings and streams.
 */
#include "ui/LinkOpener.h"

#include <ostream>

std::string ToString(const LinkRequest& request) {
    return std::string(request.kind == LinkRequest::Kind::AppLink ? "app " : "web ") + request.url;
}

std::ostream& operator<<(std::ostream& out, const LinkRequest& request) { return out << ToString(request); }
