#include "zel/core/XmlParse.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>

#include "zel/core/Log.h"
#include "zel/core/XmlTree.h"

namespace zel {

namespace {

// The entity a document declared, if any, during the parse running on this thread.
thread_local std::string t_declaredEntity;

std::string withoutLineFeed(const char* text) {
    std::string message = text ? text : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    return message;
}

// Every message libxml2 raises, from the parser or from reading the tree, as one log line. Only
// the message is used: libxml2's default handler would add the document's line around the fault.
void logXmlError(void*, xmlErrorPtr error) {
    if (!error) return;
    const char* file = error->file ? error->file : "XML";
    Log::print("%s:%d: %s", file, error->line, withoutLineFeed(error->message).c_str());
}

// The parser's entity declaration callback: the first declaration stops the parse, so no
// declared entity is ever stored or expanded.
void refuseEntity(void* context, const xmlChar* name, int, const xmlChar*, const xmlChar*, xmlChar*) {
    auto* parser = static_cast<xmlParserCtxt*>(context);
    t_declaredEntity = name ? reinterpret_cast<const char*>(name) : "";
    Log::print("%s:%d: the document declares the entity '%s'; content documents may not",
               parser && parser->input && parser->input->filename ? parser->input->filename : "XML",
               parser ? xmlSAX2GetLineNumber(parser) : 0, t_declaredEntity.c_str());
    xmlStopParser(parser);
}

void refuseUnparsedEntity(void* context, const xmlChar* name, const xmlChar* publicId,
                          const xmlChar* systemId, const xmlChar*) {
    refuseEntity(context, name, 0, publicId, systemId, nullptr);
}

// Messages raised outside a parse (by the tree functions) arrive in printf pieces; they are
// dropped here rather than printed on standard error, the structured handler has the rest.
void dropGenericError(void*, const char*, ...) {}

}  // namespace

xmlDoc* parseXml(const void* bytes, size_t size, const std::string& name, std::string& error) {
    error.clear();
    // libxml2 keeps these handlers per thread; the loading thread parses too.
    xmlSetStructuredErrorFunc(nullptr, logXmlError);
    xmlSetGenericErrorFunc(nullptr, dropGenericError);
    if (size == 0 || size > static_cast<size_t>(INT_MAX)) {
        error = size == 0 ? "Document is empty" : "the document is too large to parse";
        return nullptr;
    }
    xmlParserCtxt* context = xmlNewParserCtxt();
    if (!context) {
        error = "no memory to parse the document";
        return nullptr;
    }
    context->sax->serror = logXmlError;
    context->sax->entityDecl = refuseEntity;
    context->sax->unparsedEntityDecl = refuseUnparsedEntity;
    t_declaredEntity.clear();
    // No network, no DTD loaded, no entity substituted; the default handlers stay quiet (the
    // structured one above reports each message once).
    xmlDoc* doc = xmlCtxtReadMemory(context, static_cast<const char*>(bytes), static_cast<int>(size),
                                    name.c_str(), nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!t_declaredEntity.empty()) {
        if (doc) xmlFreeDoc(doc);
        doc = nullptr;
        error = "the document declares the entity '" + t_declaredEntity + "'";
    } else if (!doc) {
        error = parseErrorMessage(context);
    }
    xmlFreeParserCtxt(context);
    return doc;
}

}  // namespace zel
