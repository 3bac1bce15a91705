#include "app/PrefsCommand.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <memory>

#include "engine/core/NumberText.h"
#include "engine/storage/KeyValueStore.h"

namespace cw {
namespace {

constexpr int kMissing = 1;   // no such key, or the store could not be opened or written
constexpr int kBadValue = 2;  // the value does not parse as the kind asked for

struct PrefsArgs {
    std::string key;
    std::string value;
    bool asInt = false;
    bool asFloat = false;
    bool asString = false;
};

std::string Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

void Fail(const std::string& message) { std::cerr << "cinderwood prefs: " << message << '\n'; }

// Opens the store; null (already reported) when there is none to be had.
std::unique_ptr<KeyValueStore> OpenStore(const std::string& path) {
    auto store = KeyValueStore::Open(path);
    if (!store) Fail("cannot open the store '" + (path.empty() ? KeyValueStore::DefaultPath() : path) + "'");
    return store;
}

int Saved(KeyValueStore& store) {
    if (store.Save()) return 0;
    Fail("could not write the store '" + store.Path() + "'");
    return kMissing;
}

int List(const std::string& path) {
    auto store = OpenStore(path);
    if (!store) return kMissing;
    for (const auto& e : store->Keys()) std::cout << PrefsListLine(e.key, StoreValueKindName(e.kind), e.value);
    std::cout.flush();
    return 0;
}

int Get(const std::string& path, const std::string& key) {
    auto store = OpenStore(path);
    if (!store) return kMissing;
    StoreValueKind kind{};
    if (!store->TryGetKind(key, kind)) {
        Fail("no key '" + key + "'");
        return kMissing;
    }
    switch (kind) {
        case StoreValueKind::String: std::cout << store->GetString(key); break;
        case StoreValueKind::Int: std::cout << FormatInt(store->GetInt(key)); break;
        case StoreValueKind::Float: std::cout << FormatFloat(store->GetFloat(key)); break;
    }
    std::cout << std::endl;
    return 0;
}

int Set(const std::string& path, const PrefsArgs& args) {
    // Parse before opening, so a typo leaves the store untouched.
    std::int32_t i = 0;
    float f = 0;
    if (args.asInt && !TryParseInt(args.value, i)) {
        Fail("'" + args.value + "' is not a 32-bit integer");
        return kBadValue;
    }
    if (args.asFloat && !TryParseFloat(args.value, f)) {
        Fail("'" + args.value + "' is not a float");
        return kBadValue;
    }
    auto store = OpenStore(path);
    if (!store) return kMissing;
    if (args.asInt)
        store->SetInt(args.key, i);
    else if (args.asFloat)
        store->SetFloat(args.key, f);
    else
        store->SetString(args.key, args.value);
    return Saved(*store);
}

int Delete(const std::string& path, const std::string& key) {
    auto store = OpenStore(path);
    if (!store) return kMissing;
    if (!store->DeleteKey(key)) {
        Fail("no key '" + key + "'");
        return kMissing;
    }
    return Saved(*store);
}

int DeleteAll(const std::string& path) {
    auto store = OpenStore(path);
    if (!store) return kMissing;
    store->DeleteAll();
    return Saved(*store);
}

}  // namespace

std::string PrefsListLine(const std::string& key, const std::string& kind, const std::string& value) {
    return Escaped(key) + '\t' + kind + '\t' + Escaped(value) + '\n';
}

void AddPrefsCommand(CLI::App& app, const std::string& storePath, int& exitCode) {
    auto args = std::make_shared<PrefsArgs>();
    CLI::App* prefs = app.add_subcommand("prefs", "Read and edit the save store");
    prefs->require_subcommand(1);
    prefs->fallthrough();  // --store belongs to the top level but may follow `prefs`

    auto* list = prefs->add_subcommand("list", "Print every key: key, kind and value, tab separated");
    list->fallthrough();
    list->callback([&storePath, &exitCode] { exitCode = List(storePath); });

    auto* get = prefs->add_subcommand("get", "Print the value of KEY (exit 1 when missing)");
    get->fallthrough();
    get->add_option("KEY", args->key, "Key")->required();
    get->callback([&storePath, &exitCode, args] { exitCode = Get(storePath, args->key); });

    auto* set = prefs->add_subcommand("set", "Store VALUE under KEY (as text unless --int or --float)");
    set->fallthrough();
    set->add_option("KEY", args->key, "Key")->required();
    set->add_option("VALUE", args->value, "Value")->required();
    auto* asInt = set->add_flag("--int", args->asInt, "Store a 32-bit integer");
    auto* asFloat = set->add_flag("--float", args->asFloat, "Store a float");
    auto* asString = set->add_flag("--string", args->asString, "Store text (the default)");
    asInt->excludes(asFloat)->excludes(asString);
    asFloat->excludes(asString);
    set->callback([&storePath, &exitCode, args] { exitCode = Set(storePath, *args); });

    auto* del = prefs->add_subcommand("delete", "Remove KEY (exit 1 when missing)");
    del->fallthrough();
    del->add_option("KEY", args->key, "Key")->required();
    del->callback([&storePath, &exitCode, args] { exitCode = Delete(storePath, args->key); });

    auto* all = prefs->add_subcommand("delete-all", "Remove every key");
    all->fallthrough();
    all->callback([&storePath, &exitCode] { exitCode = DeleteAll(storePath); });
}

}  // namespace cw
