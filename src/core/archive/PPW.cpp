/*
 * Forwards typed reads and writes to the engine's key-value store and holds no state of its own.
 * Only the bool calls convert anything, since they share the store's int form.
 */
#include "core/archive/PPW.h"

#include "engine/store/Prefs.h"

void PPW::SetInt(std::string_view key, int value) { engine::Prefs::SetInt(key, value); }
void PPW::SetFloat(std::string_view key, float value) { engine::Prefs::SetFloat(key, value); }
void PPW::SetBool(std::string_view key, bool value) { engine::Prefs::SetInt(key, value ? 1 : 0); }
void PPW::SetString(std::string_view key, std::string_view value) { engine::Prefs::SetString(key, value); }

int PPW::GetInt(std::string_view key, int defaultValue) { return engine::Prefs::GetInt(key, defaultValue); }
float PPW::GetFloat(std::string_view key, float defaultValue) { return engine::Prefs::GetFloat(key, defaultValue); }
bool PPW::GetBool(std::string_view key, bool defaultValue) {
    // The default takes the same route as a stored value: true goes in as 1 and comes out as true.
    // A key holding 5 through SetInt also reads as true, while 0 reads as false.
    return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) != 0;
}
std::string PPW::GetString(std::string_view key, std::string_view defaultValue) {
    return engine::Prefs::GetString(key, defaultValue);
}

bool PPW::HasKey(std::string_view key) { return engine::Prefs::HasKey(key); }
void PPW::DeleteKey(std::string_view key) { engine::Prefs::DeleteKey(key); }
void PPW::DeleteAll() { engine::Prefs::DeleteAll(); }
bool PPW::Commit(const engine::PrefsBatch& batch) { return engine::Prefs::Commit(batch); }
