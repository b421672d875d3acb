-- Stand-ins of the common packages: company context (PKG_MORVO), the session's language settings and
-- the error-message package. Package state lives in session settings.

-- Current company of the session.
CREATE OR REPLACE PROCEDURE morvo."pkg_morvo$set_empresa"(p_empresa numeric) LANGUAGE plpgsql AS
$$ BEGIN PERFORM set_config('morvo.empresa', p_empresa::text, false); END $$;

CREATE OR REPLACE FUNCTION morvo."pkg_morvo$get_empresa"() RETURNS numeric LANGUAGE sql STABLE AS
$$ SELECT coalesce(nullif(current_setting('morvo.empresa', true), '')::numeric, 1) $$;

-- Prohibitions of the session user: 1 forbids, anything else allows.
CREATE OR REPLACE FUNCTION morvo."pkg_morvo$get_no_insert"() RETURNS numeric LANGUAGE sql STABLE AS
$$ SELECT coalesce((SELECT no_insert FROM morvo.permissao_usuario WHERE usuario = upper(session_user::text)), 0) $$;
CREATE OR REPLACE FUNCTION morvo."pkg_morvo$get_no_update"() RETURNS numeric LANGUAGE sql STABLE AS
$$ SELECT coalesce((SELECT no_update FROM morvo.permissao_usuario WHERE usuario = upper(session_user::text)), 0) $$;
CREATE OR REPLACE FUNCTION morvo."pkg_morvo$get_no_delete"() RETURNS numeric LANGUAGE sql STABLE AS
$$ SELECT coalesce((SELECT no_delete FROM morvo.permissao_usuario WHERE usuario = upper(session_user::text)), 0) $$;

-- The session's national-language settings: day-month-year dates read back as the module writes them.
CREATE OR REPLACE PROCEDURE morvo.set_nls_parameters() LANGUAGE plpgsql AS
$$ BEGIN PERFORM set_config('datestyle', 'ISO, DMY', false); END $$;

-- User message for a technical error text: the message of the first pattern found in it; a blank when
-- none is known (MENSAGEM_PKG) or the text itself (MENSAGEM_ERRO).
CREATE OR REPLACE FUNCTION morvo."pkg_erro$mensagem_pkg"(p_mensagem text) RETURNS varchar LANGUAGE sql STABLE AS
$$ SELECT coalesce((SELECT mensagem FROM morvo.erro_mensagem
                     WHERE strpos(p_mensagem, padrao) > 0 ORDER BY length(padrao) DESC, padrao LIMIT 1), ' ') $$;
CREATE OR REPLACE FUNCTION morvo."pkg_erro$mensagem_erro"(p_mensagem text) RETURNS varchar LANGUAGE sql STABLE AS
$$ SELECT coalesce((SELECT mensagem FROM morvo.erro_mensagem
                     WHERE strpos(p_mensagem, padrao) > 0 ORDER BY length(padrao) DESC, padrao LIMIT 1), p_mensagem) $$;
