#pragma once
// The kind of device the game runs on, where an SDK needs a different setting per store.
// A desktop unless set (by a front end or a test); a process reset returns it to that.

namespace wl {

enum class DevicePlatform { Desktop, Android, IOS };

namespace Device {
DevicePlatform platform();
void setPlatform(DevicePlatform platform);
}  // namespace Device

}  // namespace wl
