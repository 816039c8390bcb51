// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// The sentences the quiz and its walk-through say, trailing backslash and all.
namespace quiz::sentences {

inline const std::u16string prompt = u"時計を読んでみよう。\\";
inline const std::u16string rightAnswer = u"正解です。\\";
inline const std::u16string wrongAnswer = u"間違いです。\\";
inline const std::u16string lookAtShortHand = u"短い針を注目してください。\\";
inline const std::u16string lookAtLongHand = u"長い針を注目してください。\\";

inline const std::u16string all[] = {prompt, rightAnswer, wrongAnswer, lookAtShortHand,
                                     lookAtLongHand};

} // namespace quiz::sentences
