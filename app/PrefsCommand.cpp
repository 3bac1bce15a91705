/*
 * Runs one query or edit on a key-value store and turns its outcome into an exit code. List and
 * Get open the store through ReadStore, the writing commands through OpenStore, which takes the
 * lock; both helpers report their own failures, so a caller that gets null just returns. Writers
 * finish through Saved, which makes a failed write an exit code. Data goes to stdout and messages
 * to stderr. AddPrefsCommand binds the commands to the parser, which calls them while it parses.
 */
#include "app/PrefsCommand.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "engine/core/NumberText.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StoreBackups.h"

namespace cw {
namespace {

constexpr int kMissing = 1;   // no such key, or the store could not be opened or written
constexpr int kBadValue = 2;  // the value does not parse as the kind asked for, or no such subcommand

// Written out by hand for the usage messages, so it has to be kept in step with the subcommands
// added in AddPrefsCommand.
constexpr const char* kSubcommands = "list, get, set, delete, delete-all, backups, restore";

// One instance is shared by the subcommands that take arguments; at most one subcommand runs, so
// they cannot mix up each other's values.
struct PrefsArgs {
    std::string key;
    std::string value;
    std::string file;
    bool asInt = false;
    bool asFloat = false;
    // Set does not look at this: text is what remains when neither number is asked for. The flag
    // lets --string be accepted, and refused next to --int or --float.
    bool asString = false;
};

std::string Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            // The escape sign is doubled so that the output can be read back: a backslash followed
            // by a t becomes \\t, while a real tab becomes \t.
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void Fail(const std::string& message) {
    std::cerr << "cinderwood prefs: " << message << '\n';
}

// Backups and Restore also use the result as a real path, not just in messages, so it must stay
// undecorated. Both test it for empty.
std::string Shown(const std::string& path) {
    return path.empty() ? KeyValueStore::DefaultPath() : path;
}

// Opens the store for writing (and takes its lock); null (already reported) when there is
// none to be had, a running game among the reasons.
std::unique_ptr<KeyValueStore> OpenStore(const std::string& path) {
    StoreOpenFailure failure = StoreOpenFailure::None;
    auto store = KeyValueStore::Open(path, &failure);
    // A locked store gets its own message, so this test comes before the general one for null.
    if (failure == StoreOpenFailure::InUse)
        Fail("the save is in use by another Cinderwood; nothing was changed in '" + Shown(path) + "'");
    else if (!store)
        Fail("cannot open the store '" + Shown(path) + "'");
    return store;
}

// Reads the store without touching any file; null (reported) when it is no readable store.
std::unique_ptr<KeyValueStore> ReadStore(const std::string& path) {
    std::string error;
    auto store = KeyValueStore::OpenForReading(path, error);
    if (!store) Fail("cannot read the store '" + Shown(path) + "' (" + error + "); it was left as it is");
    return store;
}

int Saved(KeyValueStore& store) {
    if (store.Save()) return 0;
    Fail("could not write the store '" + store.Path() + "'");
    return kMissing;
}

int List(const std::string& path) {
    auto store = ReadStore(path);
    if (!store) return kMissing;
    for (const auto& e : store->Keys())
        std::cout << PrefsListLine(e.key, StoreValueKindName(e.kind), e.value);
    std::cout.flush();
    return 0;
}

// Prints the value as it is, without the escaping that list applies, so a text holding a newline
// takes two lines here.
int Get(const std::string& path, const std::string& key) {
    auto store = ReadStore(path);
    if (!store) return kMissing;
    StoreValueKind kind{};
    // Tells a missing key from a stored one and also picks the getter that matches the stored
    // kind.
    if (!store->TryGetKind(key, kind)) {
        Fail("no key '" + key + "'");
        return kMissing;
    }
    switch (kind) {
        case StoreValueKind::String:
            std::cout << store->GetString(key);
            break;
        case StoreValueKind::Int:
            std::cout << FormatInt(store->GetInt(key));
            break;
        case StoreValueKind::Float:
            std::cout << FormatFloat(store->GetFloat(key));
            break;
    }
    std::cout << std::endl;
    return 0;
}

// Opens no store itself. A store without backups prints nothing and exits with 0.
int Backups(const std::string& path) {
    const std::string store = Shown(path);
    if (store.empty() || store == KeyValueStore::kMemoryPath) {
        Fail("no store file, so no backups");
        return kMissing;
    }
    for (const std::string& backup : ListBackups(store)) std::cout << backup << '\n';
    std::cout.flush();
    return 0;
}

// The source is found, checked and read before the target is opened for writing, so a wrong name
// or an unreadable backup ends the command with the store untouched.
int Restore(const std::string& path, const std::string& file) {
    // A bare name is looked up among the store's backups.
    std::string source = file;
    // With an error code these queries do not throw; a path that cannot be examined counts as not
    // there.
    std::error_code ec;
    // An existing path is taken first. Otherwise filename() == file holds just for a bare name:
    // a.bak is looked up in the backup folder, old/a.bak is not.
    if (!std::filesystem::exists(source, ec) && std::filesystem::path(file).filename() == file &&
        !Shown(path).empty())
        source = (std::filesystem::path(BackupFolder(Shown(path))) / file).string();
    if (!std::filesystem::is_regular_file(source, ec)) {
        Fail("no backup '" + file + "'");
        return kMissing;
    }
    std::string error;
    const auto backup = KeyValueStore::OpenForReading(source, error);
    if (!backup) {
        Fail("'" + source + "' is no store that can be restored (" + error + "); nothing was changed");
        return kMissing;
    }
    auto store = OpenStore(path);
    if (!store) return kMissing;
    store->ReplaceAllWith(*backup);
    const int rc = Saved(*store);
    if (rc != 0) return rc;
    std::cerr << "cinderwood prefs: restored '" << source << "' (" << backup->Count() << " keys)";
    // Asked after the save. If no backup is named, the message ends with the key count.
    if (!store->LastBackup().empty())
        std::cerr << "; the store as it was is in '" << store->LastBackup() << "'";
    std::cerr << '\n';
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
    // The parser lets at most one of the flags through, so the order of these tests does not
    // matter.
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
    // A missing key returns before Saved, so nothing is written for it.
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

// A key x with a value of two lines, 1 and 2, gives x, tab, kind, tab, 1\n2 on a single line. The
// kind is not escaped.
std::string PrefsListLine(const std::string& key, const std::string& kind, const std::string& value) {
    return Escaped(key) + '\t' + kind + '\t' + Escaped(value) + '\n';
}

// storePath and exitCode are captured by reference and must outlive the parse. args and unknown
// are created here, so the callbacks that use them share their ownership.
void AddPrefsCommand(CLI::App& app, const std::string& storePath, int& exitCode) {
    auto args = std::make_shared<PrefsArgs>();
    CLI::App* prefs = app.add_subcommand("prefs", "Read and edit the save store");
    // Zero subcommands are allowed so that the callback below can word the error itself.
    prefs->require_subcommand(0, 1);
    prefs->fallthrough();  // --store belongs to the top level but may follow `prefs`
    // Words that name no subcommand land here and are named below, rather than the
    // parser's "a subcommand is required".
    auto unknown = std::make_shared<std::vector<std::string>>();
    prefs->add_option("COMMAND", *unknown)->group("");
    prefs->callback([prefs, unknown, &exitCode] {
        // This callback also runs when a subcommand was given; without the return it would report
        // a usage error then too.
        if (!prefs->get_subcommands().empty()) return;
        const std::vector<std::string>& extras = *unknown;
        if (extras.empty())
            Fail(std::string("a subcommand is needed: ") + kSubcommands);
        else
            Fail("unknown subcommand '" + extras.front() + "' (the subcommands: " + kSubcommands + ")");
        exitCode = kBadValue;
    });

    auto* list = prefs->add_subcommand("list", "Print every key: key, kind and value, tab separated");
    // Passes options unknown here up to prefs, which passes them on to the top level, so `prefs
    // list --store FILE` works. Each subcommand needs this call.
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
    // Together with the next statement this covers all three pairs, so two kinds given at once are
    // refused before Set runs.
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

    auto* backups = prefs->add_subcommand("backups", "List the store's backups, oldest first");
    backups->fallthrough();
    backups->callback([&storePath, &exitCode] { exitCode = Backups(storePath); });

    auto* restore =
        prefs->add_subcommand("restore", "Put a backup (a file, or a name from `prefs backups`) back");
    restore->fallthrough();
    // Not checked for existence here, since FILE may be a bare backup name that Restore has yet to
    // look up.
    restore->add_option("FILE", args->file, "Backup file")->required();
    restore->callback([&storePath, &exitCode, args] { exitCode = Restore(storePath, args->file); });
}

}  // namespace cw
