/*
 * Ties each process-wide variable to an "Owner.name" entry that holds a typed pointer to it, so
 * text can be parsed into the live variable and its value read back as JSON. Set and Get both look
 * the entry up with Find and then dispatch on the type its slot holds, Set through Assign and Get
 * through Value. ResetAll feeds the table's own initial texts through the same Assign, so those
 * texts must be in a form the parsers accept.
 */
#include "data/registry.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "data/ads_manager_data.h"
#include "data/free_cash_data.h"
#include "data/level_fail_data.h"
#include "data/level_manager_data.h"
#include "data/level_selection_data.h"
#include "data/menu_data.h"
#include "data/menu_manager_data.h"
#include "data/rmediation_manager_data.h"
#include "data/sling_controller_data.h"
#include "engine/core/std_compat.h"

namespace {

// The variable is a template argument, so the lambdas capture nothing and convert to the plain
// function pointers RegistryReference stores.
template <auto& ref>
RegistryReference ReferenceTo() {
  return {[]() -> const engine::Object* { return ref.GetObject(); },
          [] { ref = std::remove_reference_t<decltype(ref)>{}; }};
}

// Parses at 64 bits and narrows only after the range check, so "300" for a uint8_t is refused
// instead of wrapping to 44. `out` is written last: a failed parse leaves the variable as it was.
template <class T>
bool ParseInteger(std::string_view text, T& out) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Text left over after the number, as in "12a", is an error, and so is empty text.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
  out = static_cast<T>(v);
  return true;
}

bool ParseBool(std::string_view text, bool& out) {
  // The comma operator assigns first and then returns true for "parsed"; the value read goes only
  // into `out`.
  if (text == "true" || text == "1") return out = true, true;
  if (text == "false" || text == "0") return out = false, true;
  return false;
}

bool ParseFloat(std::string_view text, float& out) {
  float v = 0;
  auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), v);
  // "inf" and "nan" can count as valid floats to a parser, hence the separate finiteness test.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// The phrase completes Set's error message, "<name> takes <phrase>, not '<text>'".
std::string Expected(const RegistryEntry& e) {
  struct Visitor {
    std::string operator()(int32_t*) const {
      return "a 32-bit integer (-2147483648 to 2147483647)";
    }
    std::string operator()(uint8_t*) const { return "an unsigned 8-bit integer (0 to 255)"; }
    std::string operator()(bool*) const { return "true or false"; }
    std::string operator()(float*) const { return "a finite decimal number"; }
    std::string operator()(std::string*) const { return "text"; }
    std::string operator()(const RegistryReference&) const { return "nothing"; }
  };
  return std::visit(Visitor{}, e.slot);
}

// Parses into the variable; false when the text does not fit the type.
bool Assign(const RegistryEntry& e, std::string_view text) {
  struct Visitor {
    std::string_view text;
    bool operator()(int32_t* v) const { return ParseInteger(text, *v); }
    bool operator()(uint8_t* v) const { return ParseInteger(text, *v); }
    bool operator()(bool* v) const { return ParseBool(text, *v); }
    bool operator()(float* v) const { return ParseFloat(text, *v); }
    bool operator()(std::string* v) const { return *v = text, true; }
    // Ignores the text and drops the reference. Only ResetAll gets here, since Set turns
    // references away first, so the table's "none" is never parsed.
    bool operator()(const RegistryReference& r) const { return r.clear(), true; }
  };
  return std::visit(Visitor{text}, e.slot);
}

}  // namespace

const char* RegistryEntry::TypeName() const {
  // Indexed by the slot's variant index, so the order must follow the alternatives of
  // RegistrySlot: int32_t* is 0, RegistryReference is 5.
  static constexpr const char* kNames[] = {"int32", "uint8",  "bool",
                                           "float", "string", "reference"};
  return kNames[slot.index()];
}

const std::vector<RegistryEntry>& GlobalRegistry::Entries() {
  // Built on the first call and constant afterwards, so the pointers Find returns stay valid. Each
  // initial text repeats the initialiser in the variable's own header; changing one, such as
  // ballcount's 5, means changing both, or a reset would differ from a fresh process.
  static const std::vector<RegistryEntry> entries = {
      {"LevelManager", "instance", ReferenceTo<LevelManagerData::instance>(), "none"},
      {"LevelManager", "currenttheme", &LevelManagerData::currenttheme, "0"},
      {"LevelManager", "currentlevelid", &LevelManagerData::currentlevelid, "0"},
      {"LevelManager", "prevtheme", &LevelManagerData::prevtheme, "-1"},
      {"LevelManager", "ballsutilised", &LevelManagerData::ballsutilised, "0"},
      {"LevelManager", "onpause", &LevelManagerData::onpause, "false"},
      {"SlingController", "ballcount", &SlingControllerData::ballcount, "5"},
      {"LevelSelection", "selectedtheme", &LevelSelectionData::selectedtheme, "0"},
      {"MenuManager", "instance", ReferenceTo<MenuManagerData::instance>(), "none"},
      {"MenuManager", "currentid", &MenuManagerData::currentid, "0"},
      {"MenuManager", "lastid", &MenuManagerData::lastid, "-1"},
      {"AdsManager", "Instance", ReferenceTo<AdsManagerData::Instance>(), "none"},
      {"AdsManager", "rewardtype", &AdsManagerData::rewardtype, "0"},
      {"AdsManager", "callbackpausetime", &AdsManagerData::callbackpausetime, "-1"},
      {"Menu", "audon", &MenuData::audon, "true"},
      {"LevelFail", "instance", ReferenceTo<LevelFailData::instance>(), "none"},
      {"FreeCash", "instance", ReferenceTo<FreeCashData::instance>(), "none"},
      {"RMediationManager", "Instance", ReferenceTo<RMediationManagerData::Instance>(), "none"},
      {"RMediationManager", "appKeyR", &RMediationManagerData::appKeyR, ""},
      {"RMediationManager", "REWARDED_INSTANCE_ID", &RMediationManagerData::REWARDED_INSTANCE_ID,
       "0"},
  };
  return entries;
}

const RegistryEntry* GlobalRegistry::Find(std::string_view qualifiedName) {
  for (const RegistryEntry& e : Entries()) {
    std::string_view owner = e.owner;
    // The length test comes first because it keeps the indexing and substr calls after it in
    // bounds. "Menu.audon" has 4 + 1 + 5 = 10 characters, so a name of another length is passed
    // over before any text is compared.
    if (qualifiedName.size() == owner.size() + 1 + std::string_view(e.name).size() &&
        qualifiedName.substr(0, owner.size()) == owner && qualifiedName[owner.size()] == '.' &&
        qualifiedName.substr(owner.size() + 1) == e.name) {
      return &e;
    }
  }
  return nullptr;
}

namespace {
std::string Unknown(std::string_view qualifiedName) {
  return "unknown process-wide value '" + std::string(qualifiedName) +
         "' (expected Owner.name, e.g. LevelManager.currenttheme)";
}
}  // namespace

std::string GlobalRegistry::Set(std::string_view qualifiedName, std::string_view text) {
  const RegistryEntry* e = Find(qualifiedName);
  if (!e) return Unknown(qualifiedName);
  // Has to come before Assign, which would clear the reference and report success whatever the
  // text.
  if (std::holds_alternative<RegistryReference>(e->slot)) {
    return e->QualifiedName() +
           " is set only by the object that registers itself; it cannot be set";
  }
  if (!Assign(*e, text)) {
    return e->QualifiedName() + " takes " + Expected(*e) + ", not '" + std::string(text) + "'";
  }
  return "";
}

std::string GlobalRegistry::Get(std::string_view qualifiedName, Json& out) {
  const RegistryEntry* e = Find(qualifiedName);
  if (!e) return Unknown(qualifiedName);
  out = Value(*e);
  return "";
}

GlobalRegistry::Json GlobalRegistry::Value(const RegistryEntry& entry) {
  struct Visitor {
    Json operator()(int32_t* v) const { return *v; }
    Json operator()(uint8_t* v) const { return static_cast<int>(*v); }
    Json operator()(bool* v) const { return *v; }
    Json operator()(float* v) const { return *v; }
    Json operator()(std::string* v) const { return *v; }
    Json operator()(const RegistryReference& r) const { return engine::DescribeObject(r.object()); }
  };
  return std::visit(Visitor{}, entry.slot);
}

GlobalRegistry::Json GlobalRegistry::All() {
  Json all = Json::object();
  // Indexing by owner first gathers an owner's values in one nested object.
  for (const RegistryEntry& e : Entries()) all[e.owner][e.name] = Value(e);
  return all;
}

// Goes straight to Assign because Set would refuse the reference entries.
void GlobalRegistry::ResetAll() {
  // The initial texts are part of the table above, so a failure here is a
  // mistake in the table, never in play.
  for (const RegistryEntry& e : Entries()) Assign(e, e.initial);
}
