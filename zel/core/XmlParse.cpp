#include "zel/core/XmlParse.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <climits>

namespace zel {

namespace {

void collect(void* data, xmlErrorPtr error) {
    if (!error) return;
    auto& problems = *static_cast<std::vector<XmlProblem>*>(data);
    XmlProblem problem;
    problem.line = error->line > 0 ? error->line : 0;
    problem.warning = error->level == XML_ERR_WARNING;
    problem.message = error->message ? error->message : "the document does not parse";
    while (!problem.message.empty() &&
           (problem.message.back() == '\n' || problem.message.back() == '\r')) {
        problem.message.pop_back();
    }
    // One damage often makes the parser say the same again (a closing tag it then misses).
    for (const XmlProblem& seen : problems) {
        if (seen.line == problem.line && seen.message == problem.message) return;
    }
    problems.push_back(std::move(problem));
}

// Where the parse running on this thread keeps its problems, and whether it met an entity
// declaration.
thread_local std::vector<XmlProblem>* t_problems = nullptr;
thread_local bool t_declaredEntity = false;

// The parser's entity declaration callback: the first declaration stops the parse, so no
// declared entity is ever stored or expanded.
void refuseEntity(void* context, const xmlChar* name, int, const xmlChar*, const xmlChar*,
                  xmlChar*) {
    auto* parser = static_cast<xmlParserCtxt*>(context);
    if (!t_declaredEntity && t_problems) {
        const std::string entity = name ? reinterpret_cast<const char*>(name) : "";
        t_problems->push_back(
            {xmlSAX2GetLineNumber(parser), false,
             "the document declares the entity '" + entity + "'; content documents may not"});
    }
    t_declaredEntity = true;
    xmlStopParser(parser);
}

void refuseUnparsedEntity(void* context, const xmlChar* name, const xmlChar* publicId,
                          const xmlChar* systemId, const xmlChar*) {
    refuseEntity(context, name, 0, publicId, systemId, nullptr);
}

}  // namespace

xmlDoc* parseXml(const char* bytes, size_t size, const std::string& name, bool recover,
                 std::vector<XmlProblem>& problems) {
    if (size > static_cast<size_t>(INT_MAX)) {
        problems.push_back({0, false, "the file is too large to parse"});
        return nullptr;
    }
    xmlParserCtxt* context = xmlNewParserCtxt();
    if (!context) {
        problems.push_back({0, false, "no memory for the parser"});
        return nullptr;
    }
    // The thread's structured channel sees every complaint of this parse (the context's own
    // channels are silenced by the options); the one in place before comes back afterwards.
    void* previousData = xmlStructuredErrorContext;
    xmlStructuredErrorFunc previous = xmlStructuredError;
    const size_t before = problems.size();
    xmlSetStructuredErrorFunc(&problems, collect);
    context->sax->entityDecl = refuseEntity;
    context->sax->unparsedEntityDecl = refuseUnparsedEntity;
    t_problems = &problems;
    t_declaredEntity = false;
    int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    if (recover) options |= XML_PARSE_RECOVER;
    xmlDoc* doc = xmlCtxtReadMemory(context, size > 0 ? bytes : "", static_cast<int>(size),
                                    name.c_str(), nullptr, options);
    xmlSetStructuredErrorFunc(previousData, previous);
    xmlFreeParserCtxt(context);
    t_problems = nullptr;
    if (doc && t_declaredEntity) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    if (doc && !xmlDocGetRootElement(doc)) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    if (!doc && problems.size() == before)
        problems.push_back({0, false, "the document does not parse"});
    return doc;
}

std::string formatProblem(const std::string& name, const XmlProblem& problem) {
    std::string text = name;
    if (problem.line > 0) text += ":" + std::to_string(problem.line);
    text += problem.warning ? ": warning: " : ": error: ";
    return text + problem.message;
}

}  // namespace zel
