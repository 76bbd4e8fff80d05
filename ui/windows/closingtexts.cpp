/*
 * Assembles the closing screen's wording as plain strings and leaves choosing a message and laying
 * it out to the caller. The two functions share no state: one picks a support message by number
 * and sets the home site's name into it, the other returns one fixed text.
 */
#include "ui/windows/closingtexts.h"

#include "links/links.h"

namespace quenlith::ui {

QString supportMessage(int n) {
    const QString site = links::HomeSiteName();
    switch (n) {
    case 0:
        // Velmora is literal text here; only the mention after it follows links::HomeSiteName().
        return QStringLiteral("Orvanesoft, such as this can be created and maintained only with your support. "
                              "The best way to support Velmora is to visit ") +
               site + QStringLiteral(" regularly and take part in the discussions and other activities on the board.");
    case 1:
        // The sentence really ends without a full stop.
        return QStringLiteral("Visit ") + site + QStringLiteral(" regularly. Support ") + site +
               QStringLiteral(" by taking part in the discussions and other activities. These softwares cannot be "
                              "supported and maintained, without you regularly visiting ") +
               site;
    case 2:
        return site + QStringLiteral(" is a FREE online discussion forum for all things mystic. To help ") + site +
               QStringLiteral(" develop and maintain this software visit Velmora regularly.");
    // Takes 3, the last of the SupportMessageCount messages, and also any number out of range: -1
    // or 4 still gives a full message, not an empty string.
    default:
        // "activites" is kept as the program has always shown it.
        return site + QStringLiteral(" needs your help. All you need to do is visit ") + site +
               QStringLiteral(" regularly and take part in the various discussions and activites to help us "
                              "maintain and develop more Orvanesoft.");
    }
}

// The result holds no line break, so where the second paragraph starts depends on the width and
// font it is wrapped with; a change to either may need another count than 61.
QString suiteParagraph() {
    // The run of spaces pushes the second paragraph onto a line of its own.
    return QStringLiteral(
               "If you have enjoyed this software you will surely be interested in our other Orvanesoft. From a "
               "single software, we have now grown to become the world\u2019s largest resource of orvanesoft. Be it "
               "astrology, psychic, tarot, numerology or occult, we have programs in all fields thus giving our "
               "users a wide choice depending on their interests.") +
           QString(61, u' ') +
           QStringLiteral("All the programs in the Orvanesoft suite are simple and easy to use. They are not only "
                          "fun to use but also very informative. Try them out today and share your experience with "
                          "your friends and family. ");
}

}  // namespace quenlith::ui
