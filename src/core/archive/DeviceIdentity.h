#pragma once
// The stable identifier of this installation, standing in for the device's unique id: a random
// UUID-like text made on first request and kept in the persistent store under "DeviceUniqueId",
// so it survives restarts and is only lost with the profile. A new player profile takes it as its
// UserId; analytics records send it as "deviceId".

#include <string>
#include <string_view>

class DeviceIdentity {
public:
    static constexpr std::string_view StoreKey = "DeviceUniqueId";

    // The stored identifier; made and stored on the first call of an installation.
    static std::string UniqueId();
};
