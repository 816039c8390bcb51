// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "openjtalk.h"

#include "texts.h"

// Open JTalk's structures first: the headers of its stages use them without including them.
#include <HTS_engine.h>
#include <jpcommon.h>
#include <mecab.h>
#include <njd.h>

#include <mecab2njd.h>
#include <njd2jpcommon.h>
#include <njd_set_accent_phrase.h>
#include <njd_set_accent_type.h>
#include <njd_set_digit.h>
#include <njd_set_long_vowel.h>
#include <njd_set_pronunciation.h>
#include <njd_set_unvoiced_vowel.h>
#include <text2mecab.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace quibrane {

namespace {

// The silence kept of the pauses that open and close every sentence: a little more than is
// played, so that the voice still rises and fades as Open JTalk makes it; the sound's trim cuts
// it to its final length.
constexpr std::size_t leadingPauseMs = 100;
constexpr std::size_t trailingPauseMs = 200;
// The longest part of a text synthesised at once.
constexpr std::size_t partMs = 8000;

void appendLittle(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(char((value >> (8 * i)) & 0xff));
}

std::string waveFile(const std::vector<std::int16_t>& samples, std::uint32_t rate) {
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::string bytes = "RIFF";
    appendLittle(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    appendLittle(bytes, 16, 4);
    appendLittle(bytes, 1, 2); // PCM
    appendLittle(bytes, 1, 2); // mono
    appendLittle(bytes, rate, 4);
    appendLittle(bytes, rate * 2, 4);
    appendLittle(bytes, 2, 2);
    appendLittle(bytes, 16, 2);
    bytes += "data";
    appendLittle(bytes, dataBytes, 4);
    for (const std::int16_t sample : samples)
        appendLittle(bytes, std::uint16_t(sample), 2);
    return bytes;
}

} // namespace

struct OpenJTalk::Parts {
    Mecab mecab;
    NJD njd;
    JPCommon jpcommon;
    HTS_Engine engine;
    bool loaded = false;

    Parts() {
        Mecab_initialize(&mecab);
        NJD_initialize(&njd);
        JPCommon_initialize(&jpcommon);
        HTS_Engine_initialize(&engine);
    }
    ~Parts() {
        Mecab_clear(&mecab);
        NJD_clear(&njd);
        JPCommon_clear(&jpcommon);
        HTS_Engine_clear(&engine);
    }

    // The full-context labels of the text's phonemes, the first and last being its pauses.
    std::vector<std::string> labels(const std::string& text) {
        // The text's normalisation widens an ASCII character to three bytes and copies every
        // other one as it is; its characters must be whole, or it reads past the text's end.
        const std::string whole = wellFormedUtf8(text);
        std::vector<char> normalised(whole.size() * 3 + 1);
        text2mecab(normalised.data(), whole.c_str());
        Mecab_analysis(&mecab, normalised.data());
        mecab2njd(&njd, Mecab_get_feature(&mecab), Mecab_get_size(&mecab));
        njd_set_pronunciation(&njd);
        njd_set_digit(&njd);
        njd_set_accent_phrase(&njd);
        njd_set_accent_type(&njd);
        njd_set_unvoiced_vowel(&njd);
        njd_set_long_vowel(&njd);
        njd2jpcommon(&jpcommon, &njd);
        JPCommon_make_label(&jpcommon);
        std::vector<std::string> result;
        char** features = JPCommon_get_label_feature(&jpcommon);
        for (int i = 0; i < JPCommon_get_label_size(&jpcommon); ++i)
            result.emplace_back(features[i]);
        JPCommon_refresh(&jpcommon);
        NJD_refresh(&njd);
        Mecab_refresh(&mecab);
        return result;
    }

    // Each phoneme's length in frames, as the voice's duration model gives it.
    std::vector<std::size_t> phonemeFrames(std::vector<char*>& lines) {
        HTS_Engine_set_phoneme_alignment_flag(&engine, FALSE);
        std::vector<std::size_t> frames;
        if (HTS_Engine_generate_state_sequence_from_strings(&engine, lines.data(), lines.size())) {
            const std::size_t states = HTS_Engine_get_nstate(&engine);
            frames.assign(lines.size(), 0);
            for (std::size_t state = 0; state < HTS_Engine_get_total_state(&engine); ++state)
                frames[state / states] += HTS_Engine_get_state_duration(&engine, state);
        }
        HTS_Engine_refresh(&engine);
        return frames;
    }

    std::vector<std::int16_t> speak(std::vector<std::string> labels, bool& cut) {
        std::vector<char*> lines;
        for (std::string& label : labels)
            lines.push_back(label.data());
        std::vector<std::size_t> frames = phonemeFrames(lines);
        if (frames.empty())
            return {};

        // The same phonemes with their lengths written in, the pauses at either end shortened.
        const double rate = double(HTS_Engine_get_sampling_frequency(&engine));
        const double framePeriod = double(HTS_Engine_get_fperiod(&engine)) / rate;
        const auto framesOf = [framePeriod](std::size_t ms) {
            return std::size_t(std::lround(double(ms) / 1000 / framePeriod));
        };
        frames.front() = std::min(frames.front(), framesOf(leadingPauseMs));
        frames.back() = std::min(frames.back(), framesOf(trailingPauseMs));
        // The phonemes that would end beyond the longest speech are left out; the closing
        // pause stays.
        const std::size_t longestFrames =
            framesOf(std::size_t(std::chrono::milliseconds(longestSpeech).count()));
        std::size_t kept = 0, keptFrames = frames.back();
        while (kept + 1 < labels.size() && keptFrames + frames[kept] <= longestFrames)
            keptFrames += frames[kept++];
        cut = kept + 1 < labels.size();
        if (cut) {
            labels.erase(labels.begin() + std::ptrdiff_t(kept), labels.end() - 1);
            frames.erase(frames.begin() + std::ptrdiff_t(kept), frames.end() - 1);
        }
        // Said a part at a time, each ended after a pause where it can be, so that a long text's
        // synthesis holds the parameters of a few seconds only.
        const std::size_t partFrames = framesOf(partMs);
        std::vector<std::int16_t> samples;
        for (std::size_t first = 0; first < labels.size();) {
            std::size_t last = first, lastFrames = 0;
            while (last < labels.size() &&
                   (last == first || lastFrames + frames[last] <= partFrames))
                lastFrames += frames[last++];
            for (std::size_t pause = last - 1; last < labels.size() && pause > first; --pause)
                if (labels[pause].find("-pau+") != std::string::npos) {
                    last = pause + 1;
                    break;
                }
            if (!speakPart(labels, frames, first, last, framePeriod, samples))
                return {};
            first = last;
        }
        return samples;
    }

    // Appends the samples of the phonemes [first, last), their lengths written in (times in
    // HTK's units of 100 ns, from the part's start); false when the voice cannot make them.
    bool speakPart(const std::vector<std::string>& labels, const std::vector<std::size_t>& frames,
                   std::size_t first, std::size_t last, double framePeriod,
                   std::vector<std::int16_t>& samples) {
        const auto time = [framePeriod](std::size_t frame) {
            return std::to_string(std::llround(double(frame) * framePeriod * 1e7));
        };
        std::vector<std::string> timed;
        std::size_t start = 0;
        for (std::size_t i = first; i < last; ++i) {
            timed.push_back(time(start) + " " + time(start + frames[i]) + " " + labels[i]);
            start += frames[i];
        }
        std::vector<char*> lines;
        for (std::string& line : timed)
            lines.push_back(line.data());

        HTS_Engine_set_phoneme_alignment_flag(&engine, TRUE);
        const bool made =
            HTS_Engine_generate_state_sequence_from_strings(&engine, lines.data(), lines.size()) &&
            HTS_Engine_generate_parameter_sequence(&engine) &&
            HTS_Engine_generate_sample_sequence(&engine);
        if (made) {
            const std::size_t count = HTS_Engine_get_nsamples(&engine);
            samples.reserve(samples.size() + count);
            // Clipped and cut towards zero, as Open JTalk writes its own files.
            for (std::size_t i = 0; i < count; ++i)
                samples.push_back(std::int16_t(
                    std::clamp(HTS_Engine_get_generated_speech(&engine, i), -32768.0, 32767.0)));
        }
        HTS_Engine_refresh(&engine);
        return made;
    }
};

OpenJTalk::OpenJTalk()
    : parts_(std::make_unique<Parts>()) {
}

OpenJTalk::~OpenJTalk() = default;

bool OpenJTalk::load(const std::string& dictionary, const std::string& voice) {
    char* voices[] = {const_cast<char*>(voice.c_str())};
    parts_->loaded =
        Mecab_load(&parts_->mecab, dictionary.c_str()) &&
        HTS_Engine_load(&parts_->engine, voices, 1) &&
        std::string(HTS_Engine_get_fullcontext_label_format(&parts_->engine)) == "HTS_TTS_JPN";
    return parts_->loaded;
}

std::string OpenJTalk::synthesise(const std::string& text, bool* cut) {
    bool speechCut = false;
    if (cut)
        *cut = false;
    if (!parts_->loaded)
        return {};
    std::vector<std::string> labels = parts_->labels(text);
    // Two labels are the pauses alone: nothing to say.
    if (labels.size() <= 2)
        return {};
    const std::vector<std::int16_t> samples = parts_->speak(std::move(labels), speechCut);
    if (cut)
        *cut = speechCut;
    if (samples.empty())
        return {};
    return waveFile(samples, std::uint32_t(HTS_Engine_get_sampling_frequency(&parts_->engine)));
}

} // namespace quibrane
