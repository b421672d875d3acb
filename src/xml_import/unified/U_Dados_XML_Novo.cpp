// STAND-IN for the unified import dialog, until the real one exists (see the header).
#include "xml_import/unified/U_Dados_XML_Novo.h"

rt::ComponentRef<TF_Dados_XML_Novo> F_Dados_XML_Novo;

void TF_Dados_XML_Novo::CreateComponents()
{
    ui::Form::CreateComponents();
    setName(QStringLiteral("F_Dados_XML_Novo"));
    SetCaption(QStringLiteral("Importação XML"));
}
