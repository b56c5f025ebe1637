// The key decoder fed any bytes at any times. Checks: every code is 0-255, a prefix code is
// always followed at once by its second code, nothing waits longer than the sequence
// timeout, plain text comes through unchanged, and bytes split across reads decode as they
// would in one read.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "check.h"
#include "platform/key_decoder.h"

using platform::KeyDecoder;

namespace {

struct Chunk {
    std::string bytes;
    long delay_ms;  // time since the previous chunk
};

// Takes every code that is ready at now_ms, checking the pair rule on the way. With `drop`
// the second code of a pair is dropped instead of taken where the next bit is set.
void drain(KeyDecoder &d, long now_ms, std::vector<int> &codes, std::uint64_t *drop) {
    for (;;) {
        bool ready = d.has_code(now_ms);
        int code = d.next_code(now_ms);
        FUZZ_CHECK(ready == (code >= 0), "has_code said %d, next_code gave %d", ready, code);
        if (code < 0) return;
        FUZZ_CHECK(code <= 255, "code %d", code);
        codes.push_back(code);
        if (!d.last_was_prefix()) continue;
        FUZZ_CHECK(code == 0 || code == 224, "prefix code %d", code);
        // The second code of a pair is there at once, whatever the time.
        FUZZ_CHECK(d.has_code(now_ms), "prefix %d without its second code", code);
        if (drop) {
            bool dropped = (*drop & 1) != 0;
            *drop = (*drop >> 1) | (*drop << 63);
            if (dropped) {
                d.drop_second_code();
                continue;
            }
        }
        int second = d.next_code(now_ms);
        FUZZ_CHECK(second >= 0 && second <= 255, "second code %d", second);
        FUZZ_CHECK(!d.last_was_prefix(), "second code %d taken as a prefix", second);
        codes.push_back(second);
    }
}

void check_settle_time(const KeyDecoder &d, long now_ms) {
    long wait = d.settle_in_ms(now_ms);
    FUZZ_CHECK(wait >= -1 && wait <= KeyDecoder::kSequenceTimeoutMs, "settle_in_ms %ld", wait);
}

// Feeds the chunks at their times, taking codes in between.
void timed(const std::vector<Chunk> &chunks, std::uint64_t drops) {
    KeyDecoder d;
    std::vector<int> codes;
    long now = 1000;
    for (const Chunk &c : chunks) {
        now += c.delay_ms;
        check_settle_time(d, now);
        drain(d, now, codes, &drops);
        d.feed(c.bytes, now);
        check_settle_time(d, now);
        drain(d, now, codes, &drops);
        d.take_repaint_request();
    }
    // Once the timeout has passed, nothing waits any more.
    now += KeyDecoder::kSequenceTimeoutMs;
    drain(d, now, codes, &drops);
    FUZZ_CHECK(d.settle_in_ms(now) == -1, "bytes still wait %ld ms after the timeout",
               d.settle_in_ms(now));
    d.settle_all();
    FUZZ_CHECK(!d.has_code(now), "a code appeared after everything settled");
}

std::vector<int> decode_at_once(const std::vector<std::string> &pieces) {
    KeyDecoder d;
    std::vector<int> codes;
    for (const std::string &p : pieces) {
        d.feed(p, 0);
        drain(d, 0, codes, nullptr);
    }
    d.settle_all();
    drain(d, 0, codes, nullptr);
    return codes;
}

// True when the bytes hold an ESC [ or ESC O sequence longer than any key's.
bool has_overlong_sequence(const std::string &bytes) {
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] != '\x1b' || (bytes[i + 1] != '[' && bytes[i + 1] != 'O')) continue;
        std::size_t j = i + 2;
        if (j < bytes.size() && bytes[j] == '[') ++j;
        while (j < bytes.size() && bytes[j] >= 0x20 && bytes[j] <= 0x3f) ++j;
        if (j - i >= 32) return true;
    }
    return false;
}

// The same bytes in pieces that arrive together, and in one piece, decode alike. A CR LF
// pair stays in one piece: a terminal sends it in one write.
void split(const std::vector<Chunk> &chunks) {
    std::vector<std::string> pieces;
    std::string all;
    for (const Chunk &c : chunks) {
        std::string bytes = c.bytes;
        if (!all.empty() && all.back() == '\r' && !bytes.empty() && bytes[0] == '\n') {
            // Back to the piece that holds the CR (empty pieces may follow it).
            std::size_t k = pieces.size();
            while (pieces[k - 1].empty()) --k;
            pieces[k - 1] += '\n';
            bytes.erase(0, 1);
        }
        pieces.push_back(bytes);
        all += c.bytes;
    }
    std::vector<int> whole = decode_at_once({all});
    std::vector<int> parts = decode_at_once(pieces);
    // A sequence too long for a key is dropped as soon as that much has arrived, so the
    // decoder does not wait on it; what follows in a later read is read afresh.
    if (!has_overlong_sequence(all))
        FUZZ_CHECK(whole == parts, "%zu codes in one piece, %zu in %zu pieces", whole.size(),
                   parts.size(), pieces.size());

    // Printable ASCII is its own code.
    bool plain = true;
    for (unsigned char b : all) plain = plain && b >= 0x20 && b < 0x7f;
    if (plain) {
        std::vector<int> same(all.begin(), all.end());
        FUZZ_CHECK(whole == same, "plain text changed in decoding");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider fdp(data, size);
    const bool timing = fdp.ConsumeBool();
    const std::uint64_t drops = fdp.ConsumeIntegral<std::uint64_t>();
    std::vector<Chunk> chunks;
    while (fdp.remaining_bytes() > 0 && chunks.size() < 64) {
        Chunk c;
        c.delay_ms = fdp.ConsumeIntegralInRange<long>(0, 3 * KeyDecoder::kSequenceTimeoutMs);
        c.bytes = fdp.ConsumeRandomLengthString(64);
        chunks.push_back(c);
    }
    if (timing)
        timed(chunks, drops);
    else
        split(chunks);
    return 0;
}
