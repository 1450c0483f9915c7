#pragma once
// Internet reachability, one setting for the whole process. Tests and scripted play switch it
// off to play offline; while it is off, every new HTTP request fails at once with "no internet".

namespace wl::Network {

bool reachable();  // true until switched off
void setReachable(bool on);

}  // namespace wl::Network
