/*
 * Turns a filter or find text into a CriteriaNode tree by recursive descent with one token of
 * lookahead. advance reads the token that starts at pos_ into current_. parseOr, parseAnd,
 * parseTerm and parseComparison then consume tokens by precedence: OR binds loosest, then AND,
 * then a parenthesised group or a single comparison. Every rejection goes through fail, which
 * throws Error with the caller's name for the text and the 1-based position.
 */
#include "CriteriaParser.h"

#include "BracketedName.h"

#include "DateText.h"
#include "Error.h"

#include <QDate>
#include <QList>

namespace rec {

namespace {

// text holds the field name without brackets, the text value with doubled quotes undone, or the
// date without its '#' marks; for other kinds it holds the characters as written.
struct Token
{
    enum class Kind { Field, Word, Text, Date, Number, Operator, Open, Close, End };
    Kind kind = Kind::End;
    QString text;
    qsizetype position = 0; // 0-based
};

// Holds references to the text and its name, so it must not outlive the parse call that builds it.
class Parser
{
public:
    Parser(const QString& text, const QString& what)
        : text_(text)
        , what_(what)
    {
        // Reading the first token here lets every parse method look at current_ without advancing
        // first.
        advance();
    }

    std::unique_ptr<CriteriaNode> parseAll()
    {
        // A text of only spaces yields End at once and is reported as empty rather than as a
        // missing field name.
        if (current_.kind == Token::Kind::End)
            fail(current_.position, QStringLiteral("the text is empty"));
        auto node = parseOr();
        // parseOr stops at the first token that is not OR, so leftovers such as a stray ')' or a
        // second comparison without AND are caught here.
        if (current_.kind != Token::Kind::End)
            fail(current_.position,
                QStringLiteral("expected AND, OR or the end of the text but found %1")
                    .arg(describe(current_)));
        return node;
    }

private:
    [[noreturn]] void fail(qsizetype position, const QString& problem) const
    {
        // Token positions are 0-based, so a failure at index 4 is reported as position 5.
        throw Error(Error::InvalidExpression,
            QStringLiteral("%1 is not valid at position %2: %3.")
                .arg(what_)
                .arg(position + 1)
                .arg(problem));
    }

    static QString describe(const Token& token)
    {
        switch (token.kind) {
        case Token::Kind::End:
            return QStringLiteral("the end of the text");
        case Token::Kind::Field:
            return QStringLiteral("the field [%1]").arg(token.text);
        case Token::Kind::Text:
            return QStringLiteral("the text '%1'").arg(token.text);
        case Token::Kind::Date:
            return QStringLiteral("the date #%1#").arg(token.text);
        default:
            return QStringLiteral("'%1'").arg(token.text);
        }
    }

    // Only Word tokens match, so a bracketed [AND] stays a field name and is never read as the
    // keyword.
    bool isWord(const char* word) const
    {
        return current_.kind == Token::Kind::Word
            && current_.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    static bool isWordChar(QChar c)
    {
        // '.' and '$' join words, and so does any character above 127, so names with non-ASCII
        // letters need no brackets.
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.')
            || c == QLatin1Char('$') || c.unicode() > 127;
    }

    void advance()
    {
        // Whitespace is skipped first; the first remaining character picks the token kind, and
        // each branch leaves pos_ just past its token.
        qsizetype i = pos_;
        const qsizetype n = text_.size();
        while (i < n && text_.at(i).isSpace())
            ++i;
        Token token;
        token.position = i;
        // The End token's position is the text length, so messages about a missing piece point
        // just past the last character.
        if (i >= n) {
            token.kind = Token::Kind::End;
            pos_ = i;
            current_ = token;
            return;
        }
        const QChar c = text_.at(i);
        if (c == QLatin1Char('[')) {
            const BracketedName field = readBracketedName(text_, i);
            if (field.end < 0)
                fail(i, QStringLiteral("the field name that starts here has no closing ']'"));
            token.kind = Token::Kind::Field;
            token.text = field.name;
            // A name made only of spaces, such as "[  ]", is refused.
            if (token.text.trimmed().isEmpty())
                fail(i, QStringLiteral("the field name in brackets is empty"));
            pos_ = field.end;
        } else if (c == QLatin1Char('\'')) {
            QString value;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n)
                    fail(i, QStringLiteral("the text value that starts here has no closing quote"));
                if (text_.at(j) == QLatin1Char('\'')) {
                    // Two quotes in a row stand for one quote inside the value, so 'it''s' gives
                    // it's; a single quote ends the value.
                    if (j + 1 < n && text_.at(j + 1) == QLatin1Char('\'')) {
                        value.append(QLatin1Char('\''));
                        j += 2;
                        continue;
                    }
                    break;
                }
                value.append(text_.at(j));
                ++j;
            }
            token.kind = Token::Kind::Text;
            token.text = value;
            pos_ = j + 1;
        } else if (c == QLatin1Char('#')) {
            // The date runs to the next '#' with no escaping; dateFromLiteral checks what it means
            // in parseComparison.
            const qsizetype close = text_.indexOf(QLatin1Char('#'), i + 1);
            if (close < 0)
                fail(i, QStringLiteral("the date that starts here has no closing '#'"));
            token.kind = Token::Kind::Date;
            token.text = text_.mid(i + 1, close - i - 1);
            pos_ = close + 1;
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            token.kind = c == QLatin1Char('(') ? Token::Kind::Open : Token::Kind::Close;
            token.text = c;
            pos_ = i + 1;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            token.kind = Token::Kind::Operator;
            qsizetype j = i + 1;
            // Only '<' and '>' take a second character, giving "<=", ">=" and "<>". '=' always
            // stands alone, so "==" becomes two tokens and the second fails as a missing value.
            if (j < n && c != QLatin1Char('=')
                && (text_.at(j) == QLatin1Char('=')
                    || (c == QLatin1Char('<') && text_.at(j) == QLatin1Char('>'))))
                ++j;
            token.text = text_.mid(i, j - i);
            pos_ = j;
        } else if (c.isDigit()
            || ((c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.'))
                && i + 1 < n
                && (text_.at(i + 1).isDigit() || text_.at(i + 1) == QLatin1Char('.')))) {
            qsizetype j = i + 1;
            while (j < n
                && (text_.at(j).isDigit() || text_.at(j) == QLatin1Char('.')
                    || text_.at(j).toLower() == QLatin1Char('e')
                    || ((text_.at(j) == QLatin1Char('-') || text_.at(j) == QLatin1Char('+'))
                        && text_.at(j - 1).toLower() == QLatin1Char('e'))))
                ++j;
            token.kind = Token::Kind::Number;
            token.text = text_.mid(i, j - i);
            pos_ = j;
        } else if (isWordChar(c)) {
            qsizetype j = i + 1;
            while (j < n && isWordChar(text_.at(j)))
                ++j;
            token.kind = Token::Kind::Word;
            token.text = text_.mid(i, j - i);
            pos_ = j;
        } else {
            // Any other character, such as '!' or '"', ends the parse at its position.
            fail(i, QStringLiteral("the character '%1' is not expected here").arg(c));
        }
        current_ = token;
    }

    // Terms joined by the word, or the only term as it is.
    template <typename ParseTerm>
    std::unique_ptr<CriteriaNode> parseChain(
        CriteriaNode::Kind kind, const char* word, ParseTerm parseTerm)
    {
        // A lone term is returned without a wrapper, so an And or Or node is only made when the
        // word appears, and then holds at least two terms.
        auto first = parseTerm();
        if (!isWord(word))
            return first;
        auto chain = std::make_unique<CriteriaNode>();
        chain->kind = kind;
        chain->terms.push_back(std::move(first));
        // The loop keeps "a AND b AND c" in one flat node and adds no recursion per term.
        while (isWord(word)) {
            advance();
            chain->terms.push_back(parseTerm());
        }
        return chain;
    }

    std::unique_ptr<CriteriaNode> parseOr()
    {
        // OR takes AND chains as its terms, so "a OR b AND c" groups as a OR (b AND c).
        return parseChain(CriteriaNode::Kind::Or, "OR", [this] { return parseAnd(); });
    }

    std::unique_ptr<CriteriaNode> parseAnd()
    {
        return parseChain(CriteriaNode::Kind::And, "AND", [this] { return parseTerm(); });
    }

    std::unique_ptr<CriteriaNode> parseTerm()
    {
        if (current_.kind == Token::Kind::Open) {
            const qsizetype open = current_.position;
            // The check runs before depth_ grows, so depth_ never exceeds MaxNesting and the 101st
            // nested '(' fails. Recursion re-enters parseOr only through here, so this also bounds
            // stack depth.
            if (depth_ == CriteriaParser::MaxNesting)
                fail(open,
                    QStringLiteral("parentheses are nested more than %1 levels deep")
                        .arg(CriteriaParser::MaxNesting));
            advance();
            ++depth_;
            auto node = parseOr();
            --depth_;
            if (current_.kind != Token::Kind::Close)
                fail(current_.position,
                    QStringLiteral("expected ')' to close the '(' at position %1 but found %2")
                        .arg(open + 1)
                        .arg(describe(current_)));
            advance();
            return node;
        }
        return parseComparison();
    }

    std::unique_ptr<CriteriaNode> parseComparison()
    {
        auto node = std::make_unique<CriteriaNode>();
        // A bare word is taken as the field name unless it is AND, OR, LIKE or NULL in any case; a
        // field with such a name must be bracketed.
        if (current_.kind == Token::Kind::Field
            || (current_.kind == Token::Kind::Word && !isWord("AND") && !isWord("OR")
                && !isWord("LIKE") && !isWord("NULL"))) {
            node->field = current_.text;
            node->fieldPosition = current_.position + 1;
            advance();
        } else {
            fail(current_.position,
                QStringLiteral("expected a field name but found %1").arg(describe(current_)));
        }

        // Saved before advancing so the LIKE check after the value can point back at the operator.
        const qsizetype opPosition = current_.position;
        const QString opText = current_.text;
        if (current_.kind == Token::Kind::Operator) {
            // The tokenizer only forms "=", "<>", "<", ">", "<=" and ">=", so the final else
            // stands for ">=".
            if (opText == QLatin1String("="))
                node->op = CompareOp::Equal;
            else if (opText == QLatin1String("<>"))
                node->op = CompareOp::NotEqual;
            else if (opText == QLatin1String("<"))
                node->op = CompareOp::Less;
            else if (opText == QLatin1String(">"))
                node->op = CompareOp::Greater;
            else if (opText == QLatin1String("<="))
                node->op = CompareOp::LessOrEqual;
            else
                node->op = CompareOp::GreaterOrEqual;
        } else if (isWord("LIKE")) {
            node->op = CompareOp::Like;
        } else {
            fail(current_.position,
                QStringLiteral("expected an operator (=, <>, <, >, <=, >= or LIKE) after the "
                               "field name but found %1")
                    .arg(describe(current_)));
        }
        // Moves past the operator, whether it was an Operator token or the word LIKE.
        advance();

        Literal& value = node->value;
        // text keeps the token's spelling for every kind, including the number and date as
        // written.
        value.text = current_.text;
        switch (current_.kind) {
        case Token::Kind::Text:
            value.kind = Literal::Kind::Text;
            break;
        case Token::Kind::Number: {
            bool ok = false;
            value.number = current_.text.toDouble(&ok);
            if (!ok)
                fail(current_.position, QStringLiteral("'%1' is not a number").arg(current_.text));
            value.kind = Literal::Kind::Number;
            break;
        }
        case Token::Kind::Date:
            // dateFromLiteral tries the ISO and month-first forms, then the user's locale.
            value.date = dateFromLiteral(current_.text);
            if (!value.date.isValid())
                fail(current_.position, QStringLiteral("#%1# is not a date").arg(current_.text));
            value.kind = Literal::Kind::Date;
            break;
        default:
            // NULL is tokenized as a Word, so it reaches this default case; only = and <> may
            // precede it.
            if (isWord("NULL")) {
                if (node->op != CompareOp::Equal && node->op != CompareOp::NotEqual)
                    fail(current_.position,
                        QStringLiteral("NULL can only be compared with = or <>"));
                value.kind = Literal::Kind::Null;
                break;
            }
            fail(current_.position,
                QStringLiteral("expected a value after '%1' (text in single quotes, #date#, a "
                               "number or NULL) but found %2")
                    .arg(opText, describe(current_)));
        }
        // LIKE followed by a number, date or NULL is refused at the operator's position.
        if (node->op == CompareOp::Like && value.kind != Literal::Kind::Text)
            fail(opPosition, QStringLiteral("LIKE needs a pattern in single quotes"));
        // Leaves current_ on what follows the comparison: AND, OR, ')' or End.
        advance();
        return node;
    }

    const QString& text_;
    const QString& what_;
    // Index where the next token scan begins; advance moves it past each token.
    qsizetype pos_ = 0;
    int depth_ = 0; // parentheses open around the current token
    Token current_;
};

} // namespace

std::unique_ptr<CriteriaNode> CriteriaParser::parse(const QString& text, const QString& what)
{
    // The temporary Parser lives until parseAll returns, so its references to text and what stay
    // valid.
    return Parser(text, what).parseAll();
}

} // namespace rec
