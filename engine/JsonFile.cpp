/*
 * Turns a JSON file into a document and an outcome that tells the owner whether it may write over
 * the file. Read takes the bytes from the pending writer or the disk, hands them to Parse for the
 * limits and the syntax, then to the owner's check. Refusals at these stages share one ending,
 * which moves the file aside; a file that cannot be read stays in place.
 */
#include "engine/JsonFile.h"

#include <cerrno>

#include "engine/FileWriter.h"
#include "engine/JsonDepth.h"
#include "engine/Log.h"
#include "engine/Storage.h"

namespace vorna {
namespace {
// A copy of these very bytes already kept beside `path` (a file read again before it was
// rewritten): one copy is enough.
std::filesystem::path KeptBefore(const std::filesystem::path& path, const std::string& bytes) {
    if (Storage::InSandbox()) return {};
    const std::string prefix = path.filename().string() + ".damaged-";
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(path.parent_path(), ec)) {
        std::error_code size;
        // Name and size are compared first, so only likely copies are read in full. A size that
        // cannot be had skips the entry.
        if (!e.path().filename().string().starts_with(prefix) || e.file_size(size) != bytes.size() || size)
            continue;
        std::string kept;
        if (Storage::ReadFile(e.path(), kept, bytes.size()) && kept == bytes) return e.path();
    }
    return {};
}
}  // namespace

bool JsonFile::Parse(std::string_view text, nlohmann::json& doc, std::string* why) {
    // Resets `doc` to null on failure, so neither old content nor the parser's discarded value
    // reaches the caller.
    auto fail = [&](std::string reason) {
        doc = nlohmann::json();
        if (why) *why = std::move(reason);
        return false;
    };
    if (text.size() > kMaxBytes)
        return fail(std::to_string(text.size()) + " bytes, more than the " + std::to_string(kMaxBytes) +
                    " allowed");
    // "[[1]]" measures 2; a depth of 64 passes and 65 is refused before the recursive library sees
    // the text.
    if (const int depth = JsonDepth::Of(text); depth > kMaxDepth)
        return fail("nested " + std::to_string(depth) + " deep, more than " + std::to_string(kMaxDepth));
    // The last argument turns exceptions off; a syntax error comes back as a discarded value
    // instead.
    doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("not JSON");
    return true;
}

JsonFile::Result JsonFile::Read(const std::filesystem::path& path, const Reading& reading) {
    Result r;
    const std::string what(reading.what);
    // Bytes waiting in the writer are newer than the disk, so the disk is read only when there are
    // none or the caller did not ask.
    if (!(reading.askWriter && FileWriter::Waiting(path, r.bytes)) &&
        !Storage::ReadFile(path, r.bytes, kMaxBytes)) {
        const int error = errno;
        r.bytes.clear();
        // The outcome is still Missing, the default of Result.
        if (error == ENOENT || error == ENOTDIR) return r;
        // EFBIG goes on to the damage path below, since an oversized file can still be moved
        // aside.
        if (error != EFBIG) {
            r.outcome = Outcome::Unreadable;
            r.why = Storage::Reason(error);
            Log::Error(what + " " + path.string() + " cannot be read (" + r.why +
                       "); playing on without it, and nothing is written over it");
            return r;
        }
        r.why = "larger than " + std::to_string(kMaxBytes) + " bytes";
    } else if (Parse(r.bytes, r.doc, &r.why)) {
        if (!reading.valid || reading.valid(r.doc)) {
            r.outcome = Outcome::Read;
            // The parser stops at a NUL; what follows it is kept in a copy rather than dropped.
            if (const auto nul = r.bytes.find('\0'); nul != std::string::npos && nul + 1 < r.bytes.size()) {
                // With 10 bytes and the NUL at index 6, 3 bytes are cut. A NUL as the very last
                // byte loses nothing and does not get here.
                const std::string cut = std::to_string(r.bytes.size() - nul - 1) + " bytes after a NUL";
                if (!(r.aside = KeptBefore(path, r.bytes)).empty()) return r;
                // Copied, not moved, because the document before the NUL stays in use.
                r.aside = Storage::CopyAside(path, r.bytes);
                if (r.aside.empty()) {
                    r.outcome = Outcome::Unreadable;  // the copy failed: writing would lose those bytes
                    r.why = cut + " that could not be kept aside";
                    Log::Error(what + " " + path.string() + " holds " + r.why +
                               "; nothing is written over it");
                } else {
                    Log::Warning(what + " " + path.string() + " holds " + cut +
                                 ", which are not read; the whole file is kept as " + r.aside.string());
                }
            }
            return r;
        }
        r.why = "not in the expected shape";
    }
    // A refusal by `valid` leaves the parsed document here, so it is cleared for every kind of
    // damage.
    r.doc = nlohmann::json();
    r.aside = Storage::MoveAside(path);
    if (r.aside.empty()) {
        // The file in place is then the only copy, so the outcome forbids writing over it.
        r.outcome = Outcome::Unreadable;
        Log::Error(what + " " + path.string() + " is damaged (" + r.why +
                   ") and could not be kept aside; nothing is written over it");
        return r;
    }
    r.outcome = Outcome::Damaged;
    Log::Warning(what + " " + path.string() + " is damaged; kept as " + r.aside.string() +
                 std::string(reading.tail) + " (" + r.why + ")");
    return r;
}

}  // namespace vorna
