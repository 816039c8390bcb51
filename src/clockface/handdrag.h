// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointF>

#include <optional>

namespace clockface {

enum class Hand { Hour, Minute };

// A hand as a pointer finds it: its free end and half its drawn width, in twips.
struct HandLine {
    QPointF end;
    double halfWidth = 0;
};

// The hour and minute hands a pointer can take; a hidden hand is none.
struct TakableHands {
    std::optional<HandLine> hour;
    std::optional<HandLine> minute;
};

// Where a turned hand is to go. For the long hand: the minute it points at, and the hours it
// has carried on the way there (+1 for each pass of 12 clockwise, -1 anticlockwise). For the
// short hand: the hour, 1 to 12.
struct HandSetting {
    int value = 0;
    int hoursCarried = 0;
    bool operator==(const HandSetting&) const = default;
};

// A hand held by the pointer and turned about the centre of the dial. Points are in twips.
//
// A press takes the hand whose edge lies nearest the pointer, within the reach; where the
// pointer lies on both hands (near the centre, or where they cross) it takes the long hand.
// The long hand points at whole minutes, or at multiples of the step; the short hand at the
// hour whose hand, with the minutes the box holds, lies nearest the pointer. Close to the centre
// the pointer has no direction: there the hand stays where it is.
class HandDrag {
public:
    static std::optional<HandDrag> take(const TakableHands& hands, QPointF pointer, double reach);

    Hand hand() const { return hand_; }

    // The setting for the pointer at its new place, given the time the boxes hold now, or none
    // when the hand would stay where it is.
    std::optional<HandSetting> turnTo(QPointF pointer, double hour, double minute,
                                      int stepMinutes) const;

private:
    explicit HandDrag(Hand hand)
        : hand_(hand) {}

    Hand hand_;
};

// The place on the dial a point lies at, in minutes clockwise from 12: 0 up to 60.
double dialMinutes(QPointF point);

} // namespace clockface
