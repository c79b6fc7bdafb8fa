#pragma once
// The items (props) that may currently be offered, by quality. An item with m_poolID 0 is always
// in the draw; any other item only while its pool is open. Owning certain items opens pools
// (m_openPoolID), losing them closes them again; a new battle starts with every pool closed
// (InitPool). Each change rebuilds the view.
//
// Static state kept for the run; reset by tests only. The lists handed out stay the same objects
// across rebuilds (their contents change), so a caller may keep the reference.

#include <vector>

#include "config/ConfigData/Conf_Item.h"

class ConfPropsDataCache {
public:
    // Builds the view when it does not exist yet, or always when `force`.
    static void Cache(bool force = false);
    // Closes every pool and rebuilds. Called when a battle is initialised.
    static void InitPool();
    // Opens / closes a pool and rebuilds; nothing when it is already open / not open.
    static void OpenPool(int poolID);
    static void ClosePool(int poolID);
    // The drawable items of `quality`, in table order (empty when none).
    static const std::vector<const ConfigData::Conf_Item_Struct*>& GetPropsByQuality(ConfigData::Conf_Qualitytype_Enum quality);

    static void ResetState();
};
