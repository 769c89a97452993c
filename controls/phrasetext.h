// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The core's composed words (model/phrase.h) in the window's language: each
// text translated in its context (or the context around it) unless it is
// literal, then its arguments filled in, as Qt's arg() does.

#include <QCoreApplication>
#include <QString>

#include "model/phrase.h"

namespace kovra {

inline QString translatedPhrase(const Phrase &phrase, const char *context)
{
    const char *own = phrase.context.empty() ? context : phrase.context.c_str();
    QString text = phrase.literal ? QString::fromStdString(phrase.text)
                                  : QCoreApplication::translate(own, phrase.text.c_str());
    if (phrase.args.size() == 1)
        return text.arg(translatedPhrase(phrase.args[0], own));
    if (phrase.args.size() == 2)
        return text.arg(translatedPhrase(phrase.args[0], own), translatedPhrase(phrase.args[1], own));
    return text;
}

} // namespace kovra
