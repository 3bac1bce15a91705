/*
 * Keeps one process-wide list of named callbacks and joins their results into a JSON object. The
 * methods that change the list do so under one mutex. Compose takes a copy under that mutex, then
 * calls the copies in list order, so a slow provider does not block registration.
 */
#include "engine/input/SnapshotRegistry.h"

#include <cstdio>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace cw {
namespace {

struct Entry {
    std::string name;
    SnapshotRegistry::Provider provider;
};

// Built on first use, so code running during static initialisation can already register a
// provider.
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

// The two refused names are fields Compose writes itself; accepting them would duplicate a field.
// A replaced provider keeps its old place, so the field order does not change.
bool SnapshotRegistry::Add(std::string name, Provider provider) {
    if (name.empty() || name == "time" || name == "frame" || !provider) return false;
    std::lock_guard lock(Mutex());
    for (Entry& e : Entries())
        if (e.name == name) {
            e.provider = std::move(provider);
            return true;
        }
    Entries().push_back({std::move(name), std::move(provider)});
    return true;
}

bool SnapshotRegistry::Remove(std::string_view name) {
    std::lock_guard lock(Mutex());
    return std::erase_if(Entries(), [&](const Entry& e) { return e.name == name; }) > 0;
}

void SnapshotRegistry::Clear() {
    std::lock_guard lock(Mutex());
    Entries().clear();
}

std::string SnapshotRegistry::Compose(double time, unsigned long long frame) {
    std::vector<Entry> entries;
    {
        // Providers run outside the lock: they may register or remove others.
        std::lock_guard lock(Mutex());
        // The mutex is not recursive, so a provider calling Add under the lock would deadlock. A
        // provider removed during this call still runs from the copy.
        entries = Entries();
    }
    std::string out =
        "{\"time\":" + FormatFloat(static_cast<float>(time)) + ",\"frame\":" + std::to_string(frame);
    for (const Entry& e : entries) {
        std::string fragment;
        try {
            // A throw leaves the fragment empty, which is written as null below.
            fragment = e.provider();
        } catch (const std::exception& ex) {
            Log::Warning("Snapshot provider '" + e.name + "' failed: " + ex.what());
        } catch (...) {
            Log::Warning("Snapshot provider '" + e.name + "' failed.");
        }
        // The line must stay one line of JSON whatever a provider returns.
        if (fragment.find_first_of("\r\n") != std::string::npos) fragment.clear();
        out += ',' + Quote(e.name) + ':' + (fragment.empty() ? std::string("null") : fragment);
    }
    out += '}';
    return out;
}

std::string SnapshotRegistry::Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the control
        // character test; unsigned, they are copied unchanged.
        const unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", u);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace cw
