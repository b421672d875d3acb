#pragma once
// STAND-IN for the unified import dialog TF_Dados_XML_Novo, until the real one exists. The list creates
// its instance at its own creation (owner: the list) and releases it at its destruction; nothing else of
// it is used by the list.
#include "ui/Form.h"

class TF_Dados_XML_Novo : public ui::Form {
    RT_CLASS("TF_Dados_XML_Novo", ui::Form)
  public:
    using ui::Form::Form;

  protected:
    void CreateComponents() override;
};

extern rt::ComponentRef<TF_Dados_XML_Novo> F_Dados_XML_Novo;
