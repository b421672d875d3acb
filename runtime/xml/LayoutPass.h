// Part of xml/DeclareLayout.h and xml/DefineLayout.h: reads the layout table once with the pass macros
// defined by the includer (those it leaves undefined expand to nothing), then forgets them. No include guard.
#ifndef XML_NODE_LIST
#define XML_NODE_LIST(T, Item, ItemT) XML_NODE(T)
#endif
#ifndef XML_NODE_TEXT_LIST
#define XML_NODE_TEXT_LIST(T, Item) XML_NODE(T)
#endif
#ifndef XML_ATTR
#define XML_ATTR(n)
#endif
#ifndef XML_TEXT
#define XML_TEXT(n)
#endif
#ifndef XML_TEXT_OR
#define XML_TEXT_OR(n, f)
#endif
#ifndef XML_GROUP
#define XML_GROUP(n, T)
#endif
#ifndef XML_GROUP_NS
#define XML_GROUP_NS(n, T, ns)
#endif
#ifndef XML_LIST
#define XML_LIST(n, T)
#endif
#ifndef XML_TEXT_LIST
#define XML_TEXT_LIST(n)
#endif
#ifndef XML_END
#define XML_END
#endif
#include XML_LAYOUT_TABLE
#undef XML_NODE
#undef XML_NODE_LIST
#undef XML_NODE_TEXT_LIST
#undef XML_ATTR
#undef XML_TEXT
#undef XML_TEXT_OR
#undef XML_GROUP
#undef XML_GROUP_NS
#undef XML_LIST
#undef XML_TEXT_LIST
#undef XML_END
